#pragma once
// The check of a whole family file: impossible and unlikely facts, likely
// duplicates and broken links, each a finding that names the rule, the
// people and the facts compared. Uncertain dates ("c", "Bef", "Aft",
// ranges) make a finding only when every day they allow breaks the rule.

#include "core/database.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// The thresholds, in the order of the settings table.
enum VerifySetting {
    motherMinAge,       // years
    motherMaxAge,       // years
    fatherMinAge,       // years
    fatherMaxAge,       // years
    fatherDeathMonths,  // a child born this long after the father's death is allowed
    marriageMinAge,     // years
    maxLifespan,        // years
    maxAgeWithoutDeath, // years
    childGapMonths,     // months between two children of one family
    childSpreadYears,   // years between the first and the last child
    spouseAgeGap,       // years
    duplicateYears,     // birth years of a likely duplicate
    circaYears,         // how far "c", ABT, EST and CAL reach either side
    verifySettingCount
};

struct VerifySettingInfo {
    const char *key;   // its name in the file beside the family file
    const char *label; // its line in the settings table
    int defaultValue;
    int minimum;
    int maximum;
};

std::span<const VerifySettingInfo, verifySettingCount> verifySettingTable();

struct VerifySettings {
    std::array<int, verifySettingCount> values{};
    VerifySettings();
    int operator[](VerifySetting s) const { return values[static_cast<std::size_t>(s)]; }
    int &operator[](VerifySetting s) { return values[static_cast<std::size_t>(s)]; }
    bool operator==(const VerifySettings &) const = default;
};

// The rules, in the order their findings are listed.
enum class VerifyRule {
    deathBeforeBirth,
    bornAfterMotherDeath,
    bornAfterFatherDeath,
    motherTooYoung,
    motherTooOld,
    fatherTooYoung,
    fatherTooOld,
    marriedBeforeBirth,
    marriedTooYoung,
    marriedAfterDeath,
    livedTooLong,
    tooOldWithoutDeath,
    childrenTooClose,
    childrenTooFarApart,
    spousesAgeGap,
    sameSexSpouses,
    likelyDuplicate,
    links,
    count
};
constexpr std::size_t kVerifyRuleCount = static_cast<std::size_t>(VerifyRule::count);

// The rule's name on the command line and in the file of marks
// ("death-before-birth").
std::string_view ruleName(VerifyRule rule);
// The title of the rule's group in the window, with its threshold
// ("Mother younger than 13 at a child's birth").
std::string ruleTitle(VerifyRule rule, const VerifySettings &settings);

struct Finding {
    VerifyRule rule = VerifyRule::links;
    std::vector<std::int16_t> people; // the person the finding is about first
    std::string text;                 // the facts compared: "born 12 Mar 1900, mother died Jan 1890"
    // The facts as the rule read them (the spans of the dates, in days), so
    // a date written another way with the same meaning is the same fact.
    std::string facts;
    bool operator==(const Finding &) const = default;
};

// Every finding of the database, in rule order, then by the people's
// numbers, then by text. `today` is a day number (verify/daterange.h).
std::vector<Finding> verifyDatabase(const Database &db, const VerifySettings &settings, int today);

// "<rule><TAB><numbers, comma-separated><TAB><text>": the command line's
// line of a finding.
std::string findingLine(const Finding &finding);
// "<rule><TAB><numbers><TAB><facts>": what a mark "checked, it is right"
// keeps of its finding. It matches only while the same people have the
// same facts.
std::string markKey(const Finding &finding);

} // namespace kinloft
