/*
 * Implements the record types and the database that owns them, with every text field kept as a
 * handle into one shared text pool. Moving a record within one pool hands its handles over, while
 * copying a record, or moving it across pools, copies the text itself. The database owns the pool
 * and reserves both tables to their full room once, so later growth only appends entries and never
 * relocates records that callers hold by reference. Before records are dropped in bulk, the pool
 * is set to discard, so their destructors give nothing back one by one.
 */
#include "core/database.h"

#include "core/unicodecase.h"

#include "core/text.h"

#include <ostream>
#include <utility>

namespace kinloft {

namespace {

// Room for every number up to 32767 and one growth step above it.
constexpr std::size_t kIndividualRoom =
    static_cast<std::size_t>(kMaxNumber) + kIndividualGrowthStep + 1;
// 32767 + 100 + 1 gives 32868 entries; individuals get 32767 + 200 + 1, which is 32968.
constexpr std::size_t kFamilyRoom = static_cast<std::size_t>(kMaxNumber) + kFamilyGrowthStep + 1;

} // namespace

// The two widths the records use: 20 for forenames and dates, 25 for surnames.
template class FixedText<20>;
template class FixedText<25>;

// The join is built in a std::string first because view() points into the pool, and storing may
// make that view invalid before it is read.
FreeText &FreeText::operator+=(std::string_view text) {
    std::string joined(view());
    joined += text;
    store(joined);
    return *this;
}

bool operator==(const PooledText &a, const PooledText &b) {
    return a.view() == b.view();
}
bool operator==(const PooledText &a, std::string_view b) {
    return a.view() == b;
}

std::string operator+(std::string a, const PooledText &b) {
    a += b.view();
    return a;
}

std::string operator+(const PooledText &a, std::string_view b) {
    std::string out(a.view());
    out += b;
    return out;
}

std::string operator+(const PooledText &a, const PooledText &b) {
    return a + b.view();
}

std::ostream &operator<<(std::ostream &out, const PooledText &text) {
    return out << text.view();
}

// Only the non-text members; the text fields are handled by pairTexts in each caller.
void Individual::copyNumbers(const Individual &other) {
    sex = other.sex;
    parentFamily = other.parentFamily;
    marriageCount = other.marriageCount;
    spouseFamilies = other.spouseFamilies;
    printTags = other.printTags;
}

// Each field of other is left with no handle but keeps its field number, so its pool lookup still
// works and its destructor releases nothing.
Individual::Individual(Individual &&other) noexcept : textPool(other.textPool) {
    pairTexts(*this, other, [](PooledText &mine, PooledText &theirs) { mine.adopt(theirs); });
    copyNumbers(other);
}

// Texts are stored again in this record's own pool; textPool itself is never reassigned.
Individual &Individual::operator=(const Individual &other) {
    pairTexts(*this, other, [](auto &mine, const auto &theirs) { mine = theirs.view(); });
    copyNumbers(other);
    return *this;
}

Individual &Individual::operator=(Individual &&other) noexcept {
    if (this == &other) return *this;
    // A handle means something only in its own pool, so across pools the texts are copied instead.
    if (textPool != other.textPool) return *this = other;
    pairTexts(*this, other, [](PooledText &mine, PooledText &theirs) { mine.adopt(theirs); });
    copyNumbers(other);
    return *this;
}

bool Individual::isEmptyRecord() const {
    return inUse() && forenames.view().empty() && surname.view().empty() && marriageCount == 0 &&
           parentFamily == 0;
}

void Family::copyNumbers(const Family &other) {
    husband = other.husband;
    wife = other.wife;
    children = other.children;
    childCount = other.childCount;
}

Family::Family(Family &&other) noexcept : textPool(other.textPool) {
    pairTexts(*this, other, [](PooledText &mine, PooledText &theirs) { mine.adopt(theirs); });
    copyNumbers(other);
}

Family &Family::operator=(const Family &other) {
    pairTexts(*this, other, [](auto &mine, const auto &theirs) { mine = theirs.view(); });
    copyNumbers(other);
    return *this;
}

Family &Family::operator=(Family &&other) noexcept {
    if (this == &other) return *this;
    if (textPool != other.textPool) return *this = other;
    pairTexts(*this, other, [](PooledText &mine, PooledText &theirs) { mine.adopt(theirs); });
    copyNumbers(other);
    return *this;
}

Database::Database() : m_texts(std::make_unique<TextPool>()) {
    clearDatabase(0);
}

Database::Database(const Database &other)
    : m_texts(std::make_unique<TextPool>(*other.m_texts)), lastIndividual(other.lastIndividual),
      lastFamily(other.lastFamily), originatorName(other.originatorName),
      originatorAddress(other.originatorAddress), originatorPhone(other.originatorPhone),
      fileUpdatedDate(other.fileUpdatedDate) {
    // Reserving before the emplace calls keeps every record at its address, which the handle
    // copying below does not change.
    reserveTables();
    // The copied pool holds every text at its old position, so the handles
    // are copied as they stand.
    TextPool *pool = m_texts.get();
    for (const Individual &from : other.individuals) {
        Individual &to = individuals.emplace_back(pool);
        // A record whose texts live in another pool, such as the standalone one, cannot share
        // handles and is copied text by text into the new pool.
        if (from.textPool == other.m_texts.get())
            Individual::pairTexts(to, from, [](PooledText &mine, const PooledText &theirs) {
                mine.copyHandle(theirs);
            });
        else
            to = from;
        to.copyNumbers(from);
    }
    for (const Family &from : other.families) {
        Family &to = families.emplace_back(pool);
        if (from.textPool == other.m_texts.get())
            Family::pairTexts(to, from, [](PooledText &mine, const PooledText &theirs) {
                mine.copyHandle(theirs);
            });
        else
            to = from;
        to.copyNumbers(from);
    }
}

Database::Database(Database &&other) noexcept
    : m_texts(std::make_unique<TextPool>()), lastIndividual(other.lastIndividual),
      lastFamily(other.lastFamily) {
    // The fresh pool made above ends up in other, so other stays usable with empty tables.
    std::swap(m_texts, other.m_texts);
    originatorName.swap(other.originatorName);
    originatorAddress.swap(other.originatorAddress);
    originatorPhone.swap(other.originatorPhone);
    fileUpdatedDate.swap(other.fileUpdatedDate);
    individuals.swap(other.individuals);
    families.swap(other.families);
    other.lastIndividual = other.lastFamily = 0;
}

Database &Database::operator=(const Database &other) {
    if (this != &other) {
        // The copy is built first, so a failure while copying leaves this database unchanged.
        Database copy(other);
        swap(copy);
    }
    return *this;
}

Database &Database::operator=(Database &&other) noexcept {
    // other receives this database's old contents and drops them when it is destroyed.
    swap(other);
    return *this;
}

Database::~Database() {
    // The pool goes with the records: nothing is given back one by one.
    if (m_texts) m_texts->setDiscarding(true);
}

void Database::swap(Database &other) noexcept {
    // Records point at the pool object, not at the unique_ptr, so swapping the pointers keeps each
    // record with its own pool.
    std::swap(m_texts, other.m_texts);
    std::swap(lastIndividual, other.lastIndividual);
    std::swap(lastFamily, other.lastFamily);
    originatorName.swap(other.originatorName);
    originatorAddress.swap(other.originatorAddress);
    originatorPhone.swap(other.originatorPhone);
    fileUpdatedDate.swap(other.fileUpdatedDate);
    individuals.swap(other.individuals);
    families.swap(other.families);
}

void Database::reserveTables() {
    individuals.reserve(kIndividualRoom);
    families.reserve(kFamilyRoom);
}

void Database::addIndividuals(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        individuals.emplace_back(m_texts.get());
}

void Database::addFamilies(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        families.emplace_back(m_texts.get());
}

// Before the bulk drop, the pool is told to discard, so the record destructors do not release
// handles into a pool that is cleared next.
void Database::clearDatabase(std::int16_t start) {
    // The records go with the pool: none gives its texts back one by one.
    m_texts->setDiscarding(true);
    individuals.clear();
    families.clear();
    m_texts->clear();
    // The room reserved stays: the entries are made again where they were.
    reserveTables();
    // One extra entry for number 0: 801 entries give capacity 800.
    addIndividuals(kInitialIndividualCapacity + 1);
    addFamilies(kInitialFamilyCapacity + 1);
    originatorName.clear();
    originatorAddress.clear();
    originatorPhone.clear();
    fileUpdatedDate.clear();
    lastFamily = 0;
    lastIndividual = start;
}

void Database::growIndividuals() {
    addIndividuals(kIndividualGrowthStep);
}

void Database::growFamilies() {
    addFamilies(kFamilyGrowthStep);
}

void Database::makeRoomForIndividual(int n) {
    if (n < individualCapacity()) return;
    // With capacity 800 and n = 1050, steps is 250 / 200 + 1 = 2, so 400 entries are added and the
    // capacity becomes 1200; n = 800 still adds one step.
    const int steps = (n - individualCapacity()) / kIndividualGrowthStep + 1;
    addIndividuals(static_cast<std::size_t>(steps) * kIndividualGrowthStep);
}

void Database::makeRoomForFamily(int f) {
    if (f < familyCapacity()) return;
    const int steps = (f - familyCapacity()) / kFamilyGrowthStep + 1;
    addFamilies(static_cast<std::size_t>(steps) * kFamilyGrowthStep);
}

bool Database::addMarriage(std::int16_t individualNumber, std::int16_t familyNumber) {
    Individual &ind = individual(individualNumber);
    // A negative count is refused as well, so the index below stays within 1..9.
    if (ind.marriageCount >= kMaxMarriages || ind.marriageCount < 0) return false;
    ++ind.marriageCount;
    // The count is raised before the write, so the first marriage lands in entry 1 and entry 0 is
    // never written.
    ind.spouseFamilies[static_cast<std::size_t>(ind.marriageCount)] = familyNumber;
    return true;
}

bool Database::addChild(std::int16_t familyNumber, std::int16_t child) {
    Family &fam = family(familyNumber);
    if (fam.childCount >= kMaxChildren || fam.childCount < 0) return false;
    ++fam.childCount;
    // Same order as for marriages: children fill slots 1..20.
    fam.children[static_cast<std::size_t>(fam.childCount)] = child;
    // The child's parentFamily is set here too, which keeps both sides of the link in step.
    individual(child).parentFamily = familyNumber;
    return true;
}

std::string displayName(const Individual &ind) {
    std::string name(ind.forenames.view());
    name += ' ';
    name += ind.surname.view();
    return name;
}

std::string gedcomName(const Individual &ind) {
    std::string name(ind.forenames.view());
    name += " /";
    // Only the surname is upper-cased; the forenames stay as stored.
    name += upperUnicode(ind.surname.view());
    name += '/';
    return name;
}

} // namespace kinloft
