#pragma once
// The one family database kept in memory: individuals and families indexed
// directly by their 16-bit numbers (entry 0 never holds a record), the two
// counters that say how far each table is in use, and the header fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tableallocator.h"
#include "core/text.h"
#include "core/textpool.h"

namespace kinloft {

constexpr std::size_t kForenamesWidth = 20;
constexpr std::size_t kSurnameWidth = 25;
constexpr std::size_t kDateWidth = 20;
constexpr int kMaxMarriages = 9;
constexpr int kMaxChildren = 20;
constexpr int kMaxNumber = 32767;
constexpr int kInitialIndividualCapacity = 800;
constexpr int kInitialFamilyCapacity = 400;
constexpr int kIndividualGrowthStep = 200;
constexpr int kFamilyGrowthStep = 100;

// printTags bits.
constexpr std::int16_t kTagHideDescendants = 1;
constexpr std::int16_t kTagHighlight = 2;

// Marks a text field as the `number`th field of a record (see Individual).
struct RecordField {
    unsigned number;
};

// What every text field of a record shares: the handle of its text in the
// pool of its database, and reading that text. A field made on its own keeps
// its text in the pool of texts on their own. Views of a text stay valid
// until the field is assigned again.
class PooledText {
public:
    std::string_view view() const {
        return m_handle.empty() ? std::string_view() : pool().view(m_handle);
    }
    operator std::string_view() const { return view(); }         // NOLINT: reads like a string
    operator std::string() const { return std::string(view()); } // NOLINT
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }

protected:
    PooledText() = default;
    explicit PooledText(RecordField field) { m_handle.setFieldNumber(field.number); }
    PooledText(const PooledText &) = delete;
    PooledText &operator=(const PooledText &) = delete;
    ~PooledText() {
        if (!m_handle.empty()) pool().release(m_handle);
    }
    void store(std::string_view text) { pool().assign(m_handle, text); }
    // Takes over the text of a field of the same pool, which keeps none.
    void adopt(PooledText &from) {
        if (!m_handle.empty()) pool().release(m_handle);
        const unsigned mine = m_handle.fieldNumber();
        const unsigned theirs = from.m_handle.fieldNumber();
        m_handle = from.m_handle;
        m_handle.setFieldNumber(mine);
        from.m_handle = {};
        from.m_handle.setFieldNumber(theirs);
    }
    // The same text as a field of a copy of this field's pool.
    void copyHandle(const PooledText &from) {
        const unsigned mine = m_handle.fieldNumber();
        m_handle = from.m_handle;
        m_handle.setFieldNumber(mine);
    }

    // The pool: a field of a record finds the record's `textPool`, which
    // stands `number` handles in front of it.
    TextPool &pool() const {
        const unsigned number = m_handle.fieldNumber();
        if (number == 0) return TextPool::standalone();
        TextPool *pool;
        std::memcpy(&pool, reinterpret_cast<const char *>(this) - number * sizeof(TextHandle),
                    sizeof pool);
        return *pool;
    }

    TextHandle m_handle;
    friend struct Individual;
    friend struct Family;
    friend class Database;
};

bool operator==(const PooledText &a, const PooledText &b);
bool operator==(const PooledText &a, std::string_view b);
std::string operator+(std::string a, const PooledText &b);
std::string operator+(const PooledText &a, std::string_view b);
std::string operator+(const PooledText &a, const PooledText &b);
std::ostream &operator<<(std::ostream &out, const PooledText &text);

// A text field of fixed width: a stored value is cut to the width (in
// characters); reading gives it right-trimmed, which is what the blank
// padding of the stored form comes to.
template <std::size_t Width> class FixedText : public PooledText {
public:
    FixedText() = default;
    explicit FixedText(RecordField field) : PooledText(field) {}
    FixedText(std::string_view text) { set(text); } // NOLINT: stores like an assignment
    // A copy is a field on its own.
    FixedText(const FixedText &other) : PooledText() { store(other.view()); }
    FixedText &operator=(const FixedText &other) {
        store(other.view());
        return *this;
    }
    FixedText &operator=(std::string_view text) {
        set(text);
        return *this;
    }
    void set(std::string_view text) {
        // A text of no more bytes than the width has no more characters.
        if (text.size() > Width) text = leftCharacters(text, Width);
        store(rightTrimmed(text));
    }
    // The stored form, blank-padded to the width.
    std::string padded() const;
    // Empty when blank, or when its first character is NUL.
    bool empty() const {
        const std::string_view value = view();
        return value.empty() || value[0] == '\0';
    }
    static constexpr std::size_t width = Width;
    bool operator==(const FixedText &other) const { return view() == other.view(); }
};

// A text field of any length.
class FreeText : public PooledText {
public:
    FreeText() = default;
    explicit FreeText(RecordField field) : PooledText(field) {}
    FreeText(std::string_view text) { store(text); } // NOLINT: stores like an assignment
    // A copy is a field on its own.
    FreeText(const FreeText &other) : PooledText() { store(other.view()); }
    FreeText &operator=(const FreeText &other) {
        store(other.view());
        return *this;
    }
    FreeText &operator=(std::string_view text) {
        store(text);
        return *this;
    }
    FreeText &operator+=(std::string_view text);
    bool empty() const { return m_handle.empty(); }
    void clear() { store({}); }
};

// The records keep their texts in their database's pool. `textPool` stays the
// first member and text field n stands at n handles from the start (checked
// below): that is how a field finds the pool. A record made on its own, and
// a copy of a record, keep their texts in the pool of texts on their own.
struct Individual {
    TextPool *textPool = &TextPool::standalone();
    FixedText<kForenamesWidth> forenames{RecordField{1}};
    FixedText<kSurnameWidth> surname{RecordField{2}};
    FixedText<kDateWidth> birthDate{RecordField{3}};
    FreeText birthPlace{RecordField{4}};
    FreeText birthSource{RecordField{5}};
    FixedText<kDateWidth> deathDate{RecordField{6}};
    FreeText deathPlace{RecordField{7}};
    FreeText deathSource{RecordField{8}};
    FreeText burialPlace{RecordField{9}};
    FreeText occupation{RecordField{10}};
    FreeText address{RecordField{11}};
    FreeText phone{RecordField{12}};
    FreeText alias{RecordField{13}};
    FreeText foreignName{RecordField{14}};
    FreeText treeNote{RecordField{15}};
    FreeText hiddenNote{RecordField{16}};
    char sex = ' ';
    std::int16_t parentFamily = 0;
    std::int16_t marriageCount = 0;
    // Entries 1..9 are used; entry 0 stays 0.
    std::array<std::int16_t, kMaxMarriages + 1> spouseFamilies{};
    std::int16_t printTags = 0;

    Individual() = default;
    explicit Individual(TextPool *pool) : textPool(pool) {}
    Individual(const Individual &other) { *this = other; }
    // A moved record keeps its texts where they are, in the same pool.
    Individual(Individual &&other) noexcept;
    Individual &operator=(const Individual &other);
    Individual &operator=(Individual &&other) noexcept;
    ~Individual() = default;

    // Sex "M" or "F".
    bool inUse() const { return sex == 'M' || sex == 'F'; }
    // In use, both names blank, no marriage and no parent family.
    bool isEmptyRecord() const;
    bool isMale() const { return sex == 'M' || sex == 'm'; }
    // Whether its pool is being dropped with every record at once.
    bool droppedWithTable() const { return textPool->discarding(); }

    // Calls f(mine, theirs) for each text field of the two records.
    template <class Other, class F> static void pairTexts(Individual &a, Other &b, F &&f) {
        f(a.forenames, b.forenames);
        f(a.surname, b.surname);
        f(a.birthDate, b.birthDate);
        f(a.birthPlace, b.birthPlace);
        f(a.birthSource, b.birthSource);
        f(a.deathDate, b.deathDate);
        f(a.deathPlace, b.deathPlace);
        f(a.deathSource, b.deathSource);
        f(a.burialPlace, b.burialPlace);
        f(a.occupation, b.occupation);
        f(a.address, b.address);
        f(a.phone, b.phone);
        f(a.alias, b.alias);
        f(a.foreignName, b.foreignName);
        f(a.treeNote, b.treeNote);
        f(a.hiddenNote, b.hiddenNote);
    }

private:
    friend class Database;
    void copyNumbers(const Individual &other);
};

struct Family {
    TextPool *textPool = &TextPool::standalone();
    FixedText<kDateWidth> marriageDate{RecordField{1}};
    FreeText marriagePlace{RecordField{2}};
    FreeText marriageSource{RecordField{3}};
    FreeText familyNotes{RecordField{4}};
    std::int16_t husband = 0;
    std::int16_t wife = 0;
    // Slots 1..20 are used; slot 0 stays 0.
    std::array<std::int16_t, kMaxChildren + 1> children{};
    std::int16_t childCount = 0;

    Family() = default;
    explicit Family(TextPool *pool) : textPool(pool) {}
    Family(const Family &other) { *this = other; }
    Family(Family &&other) noexcept;
    Family &operator=(const Family &other);
    Family &operator=(Family &&other) noexcept;
    ~Family() = default;
    bool droppedWithTable() const { return textPool->discarding(); }

    template <class Other, class F> static void pairTexts(Family &a, Other &b, F &&f) {
        f(a.marriageDate, b.marriageDate);
        f(a.marriagePlace, b.marriagePlace);
        f(a.marriageSource, b.marriageSource);
        f(a.familyNotes, b.familyNotes);
    }

private:
    friend class Database;
    void copyNumbers(const Family &other);
};

static_assert(offsetof(Individual, forenames) == 1 * sizeof(TextHandle) &&
              offsetof(Individual, hiddenNote) == 16 * sizeof(TextHandle) &&
              sizeof(TextPool *) == sizeof(TextHandle));
static_assert(offsetof(Family, familyNotes) == 4 * sizeof(TextHandle));

class Database {
    // Declared first: the records point at it, so it outlives them.
    std::unique_ptr<TextPool> m_texts;

public:
    // The tables are built once, with room for every number, so growing
    // them never moves a record.
    Database();
    // A copy has its own pool holding the same texts.
    Database(const Database &other);
    // The moved-from database is left empty, without table entries.
    Database(Database &&other) noexcept;
    Database &operator=(const Database &other);
    Database &operator=(Database &&other) noexcept;
    ~Database();
    void swap(Database &other) noexcept;

    std::int16_t lastIndividual = 0;
    std::int16_t lastFamily = 0;
    std::string originatorName;
    std::string originatorAddress;
    std::string originatorPhone;
    std::string fileUpdatedDate;

    // Entries 0..capacity; numbers index directly.
    std::vector<Individual, TableAllocator<Individual>> individuals;
    std::vector<Family, TableAllocator<Family>> families;

    int individualCapacity() const { return static_cast<int>(individuals.size()) - 1; }
    int familyCapacity() const { return static_cast<int>(families.size()) - 1; }

    Individual &individual(int n) { return individuals[static_cast<std::size_t>(n)]; }
    const Individual &individual(int n) const { return individuals[static_cast<std::size_t>(n)]; }
    Family &family(int f) { return families[static_cast<std::size_t>(f)]; }
    const Family &family(int f) const { return families[static_cast<std::size_t>(f)]; }

    // Discards every record and header value, capacities back to 800 and
    // 400, lastFamily 0, lastIndividual `start`.
    void clearDatabase(std::int16_t start);
    void growIndividuals();
    void growFamilies();
    // Grow while the number is not below the capacity (numbers 0..32767).
    void makeRoomForIndividual(int n);
    void makeRoomForFamily(int f);

    // False when the individual already has nine marriages.
    bool addMarriage(std::int16_t individualNumber, std::int16_t familyNumber);
    // False when the family already has twenty children.
    bool addChild(std::int16_t familyNumber, std::int16_t child);

    // Valid numbers in use as table entries (1..capacity).
    bool hasIndividualSlot(int n) const { return n >= 1 && n <= individualCapacity(); }
    bool hasFamilySlot(int f) const { return f >= 1 && f <= familyCapacity(); }

    // The pool that holds the texts of the records.
    TextPool &texts() { return *m_texts; }
    const TextPool &texts() const { return *m_texts; }

private:
    void reserveTables();
    void addIndividuals(std::size_t count);
    void addFamilies(std::size_t count);
};

// Right-trimmed forenames, a blank, right-trimmed surname.
std::string displayName(const Individual &ind);
// Forenames, " /", surname in upper case, "/".
std::string gedcomName(const Individual &ind);

template <std::size_t Width> std::string FixedText<Width>::padded() const {
    std::string out = str();
    std::size_t count = 0;
    for (char c : out)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    if (count < Width) out.append(Width - count, ' ');
    return out;
}

} // namespace kinloft
