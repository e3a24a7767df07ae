// Any bytes as a GEDCOM file: opened from the whole text, then appended to
// what was read; and opened from a stream read in small pieces, which must
// give exactly what the whole text gave. What was opened is written and
// read back, and must come back the same.

#include "core/database.h"
#include "fuzz/gedcomroundtrip.h"
#include "gedcom/gedcomreader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// What every load must leave true, whatever the file said.
void checkDatabase(const kinloft::Database &db) {
    // Slot 0 of each table is the empty record: any load must leave it blank, and the last indices
    // must stay between 0 and the capacity.
    const kinloft::Individual &none = db.individual(0);
    const kinloft::Family &noFamily = db.family(0);
    if (db.lastIndividual < 0 || db.lastIndividual > db.individualCapacity()) std::abort();
    if (db.lastFamily < 0 || db.lastFamily > db.familyCapacity()) std::abort();
    if (none.sex != ' ' || !none.forenames.empty() || !none.hiddenNote.empty() ||
        none.marriageCount != 0 || none.parentFamily != 0)
        std::abort();
    if (noFamily.husband != 0 || noFamily.wife != 0 || noFamily.childCount != 0 ||
        !noFamily.familyNotes.empty())
        std::abort();
    // Counts taken from the file must stay within the fixed limits for every used record, from 1
    // to the last index.
    for (int n = 1; n <= db.lastIndividual; ++n) {
        const int count = db.individual(n).marriageCount;
        if (count < 0 || count > kinloft::kMaxMarriages) std::abort();
    }
    for (int f = 1; f <= db.lastFamily; ++f) {
        const int count = db.family(f).childCount;
        if (count < 0 || count > kinloft::kMaxChildren) std::abort();
    }
}

// Only the fields listed here take part in the comparison.
bool sameIndividual(const kinloft::Individual &a, const kinloft::Individual &b) {
    return a.forenames == b.forenames && a.surname == b.surname && a.sex == b.sex &&
           a.birthDate == b.birthDate && a.birthPlace == b.birthPlace &&
           a.birthSource == b.birthSource && a.deathDate == b.deathDate &&
           a.deathPlace == b.deathPlace && a.deathSource == b.deathSource &&
           a.burialPlace == b.burialPlace && a.occupation == b.occupation &&
           a.address == b.address && a.phone == b.phone && a.alias == b.alias &&
           a.foreignName == b.foreignName && a.treeNote == b.treeNote &&
           a.hiddenNote == b.hiddenNote && a.parentFamily == b.parentFamily &&
           a.marriageCount == b.marriageCount && a.spouseFamilies == b.spouseFamilies;
}

bool sameFamily(const kinloft::Family &a, const kinloft::Family &b) {
    return a.husband == b.husband && a.wife == b.wife && a.children == b.children &&
           a.childCount == b.childCount && a.marriageDate == b.marriageDate &&
           a.marriagePlace == b.marriagePlace && a.marriageSource == b.marriageSource &&
           a.familyNotes == b.familyNotes;
}

bool sameDatabase(const kinloft::Database &a, const kinloft::Database &b) {
    if (a.lastIndividual != b.lastIndividual || a.lastFamily != b.lastFamily ||
        a.originatorName != b.originatorName || a.originatorAddress != b.originatorAddress ||
        a.originatorPhone != b.originatorPhone || a.fileUpdatedDate != b.fileUpdatedDate)
        return false;
    // Loops start at 0, so the empty records must match as well.
    for (int n = 0; n <= a.lastIndividual; ++n)
        if (!sameIndividual(a.individual(n), b.individual(n))) return false;
    for (int f = 0; f <= a.lastFamily; ++f)
        if (!sameFamily(a.family(f), b.family(f))) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // Opening clears a database, so the same two serve every input.
    static kinloft::Database fromText;
    static kinloft::Database fromStream;

    // A returned value means the file was refused; an empty result means it opened, as
    // checkRoundTrip also reads it.
    const auto opened = kinloft::readGedcomText(fromText, bytes, kinloft::LoadMode::open);
    checkDatabase(fromText);
    if (opened && opened->description.empty()) std::abort();

    // The stream comparison runs only for non-empty input.
    if (size > 0) {
        std::FILE *file = fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
        if (!file) std::abort();
        const auto streamed =
            kinloft::readGedcomStream(fromStream, file, kinloft::LoadMode::open, 1 + size % 7);
        std::fclose(file);
        // Both readers must agree on refusal or success, on a refusal's line and description, and
        // then on every compared field.
        if (static_cast<bool>(streamed) != static_cast<bool>(opened)) std::abort();
        if (streamed &&
            (streamed->line != opened->line || streamed->description != opened->description))
            std::abort();
        if (!sameDatabase(fromText, fromStream)) std::abort();
    }

    // The round trip is checked only for files that opened; an empty text from checkRoundTrip
    // means it held.
    if (!opened && !kinloft::fuzz::checkRoundTrip(fromText).empty()) std::abort();

    // The same bytes appended onto what the open left; the result is ignored, and only the
    // invariants are checked afterwards.
    kinloft::readGedcomText(fromText, bytes, kinloft::LoadMode::append);
    checkDatabase(fromText);
    return 0;
}
