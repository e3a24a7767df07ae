/*
 * Turns the header, option slots, individuals and families into key=value lines through field,
 * which skips empty values and escapes line breaks. number and numberList turn integers into the
 * texts that field writes. Records are bounded by both the last used number and the table
 * capacity.
 */
#include "core/dump.h"

#include <array>
#include <string_view>

namespace kinloft {

namespace {

// Writes one `key=value` line, a line break inside the value as "\n".
void field(std::string &out, std::string_view key, std::string_view value) {
    // An empty value leaves out the key as well, so an empty list or a cleared text produces no
    // line.
    if (value.empty()) return;
    out += key;
    out += '=';
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r') {
            out += "\\n";
            // A CR LF pair gives one escape, like a lone CR or a lone LF, so all three line-break
            // forms write the same two characters.
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
        } else if (value[i] == '\n') {
            out += "\\n";
        } else {
            out += value[i];
        }
    }
    out += '\n';
}

void number(std::string &out, std::string_view key, int value) {
    // Zero is treated as unset and written nowhere.
    if (value != 0) field(out, key, std::to_string(value));
}

template <std::size_t N>
void numberList(std::string &out, std::string_view key, const std::array<std::int16_t, N> &slots,
                int count) {
    std::string list;
    // Slots are 1-based and slot 0 is never written. With count 3 the value is s[1],s[2],s[3], and
    // a count past the array stops at N-1.
    for (int i = 1; i <= count && i < static_cast<int>(N); ++i) {
        if (!list.empty()) list += ',';
        list += std::to_string(slots[static_cast<std::size_t>(i)]);
    }
    field(out, key, list);
}

} // namespace

std::string dumpDatabase(const Database &db, const Options &options) {
    std::string out;
    field(out, "H.originatorName", db.originatorName);
    field(out, "H.originatorAddress", db.originatorAddress);
    field(out, "H.originatorPhone", db.originatorPhone);
    field(out, "H.fileUpdatedDate", db.fileUpdatedDate);
    // Option slots are keyed O.1 to O.kOptionSlots by their number.
    for (int n = 1; n <= kOptionSlots; ++n) field(out, "O." + std::to_string(n), options.text(n));
    for (int i = 1; i <= db.lastIndividual && i <= db.individualCapacity(); ++i) {
        const Individual &ind = db.individual(i);
        const std::string p = "I" + std::to_string(i) + ".";
        field(out, p + "forenames", ind.forenames.view());
        field(out, p + "surname", ind.surname.view());
        // A blank sex is the unset value here; any other character is written.
        if (ind.sex != ' ') field(out, p + "sex", std::string(1, ind.sex));
        field(out, p + "birthDate", ind.birthDate.view());
        field(out, p + "birthPlace", ind.birthPlace);
        field(out, p + "birthSource", ind.birthSource);
        field(out, p + "deathDate", ind.deathDate.view());
        field(out, p + "deathPlace", ind.deathPlace);
        field(out, p + "deathSource", ind.deathSource);
        field(out, p + "burialPlace", ind.burialPlace);
        field(out, p + "occupation", ind.occupation);
        field(out, p + "address", ind.address);
        field(out, p + "phone", ind.phone);
        field(out, p + "alias", ind.alias);
        field(out, p + "foreignName", ind.foreignName);
        field(out, p + "treeNote", ind.treeNote);
        field(out, p + "hiddenNote", ind.hiddenNote);
        number(out, p + "parentFamily", ind.parentFamily);
        number(out, p + "marriageCount", ind.marriageCount);
        // The list length follows marriageCount, so slots past it are not dumped.
        numberList(out, p + "spouseFamilies", ind.spouseFamilies, ind.marriageCount);
        number(out, p + "printTags", ind.printTags);
    }
    for (int f = 1; f <= db.lastFamily && f <= db.familyCapacity(); ++f) {
        const Family &fam = db.family(f);
        const std::string p = "F" + std::to_string(f) + ".";
        number(out, p + "husband", fam.husband);
        number(out, p + "wife", fam.wife);
        numberList(out, p + "children", fam.children, fam.childCount);
        number(out, p + "childCount", fam.childCount);
        field(out, p + "marriageDate", fam.marriageDate.view());
        field(out, p + "marriagePlace", fam.marriagePlace);
        field(out, p + "marriageSource", fam.marriageSource);
        field(out, p + "familyNotes", fam.familyNotes);
    }
    return out;
}

} // namespace kinloft
