/*
 * Turns a word into its sorted set of six-digit sound codes. latinLetters reduces the word to
 * upper-case A–Z. soundCodes walks those letters, at each position taking the first kRules row
 * whose spelling starts there, found through FirstLetters' per-letter range. It picks that row's
 * column by position: start of word, before a vowel, or elsewhere. A "|" in the chosen codes forks
 * every branch, up to 32 branches. Each branch appends digits until it has six, skipping a code
 * that the previous one ends with. The branches are packed into numbers, sorted and deduplicated.
 */
#include "search/soundcode.h"

#include "core/collation.h"
#include "search/namewords.h"

#include <algorithm>
#include <array>
#include <string>

namespace kinloft {

namespace {

// One row of the coding table: the letters, and their code at the start of
// the name, before a vowel, and anywhere else. "" is not coded; "|"
// separates the codes of a spelling that sounds two ways.
struct Rule {
    std::string_view letters;
    std::string_view atStart;
    std::string_view beforeVowel;
    std::string_view other;
};

// Longer spellings come before the shorter ones they start with.
constexpr Rule kRules[] = {
    {"AI", "0", "1", ""},        {"AJ", "0", "1", ""},        {"AY", "0", "1", ""},
    {"AU", "0", "7", ""},        {"A", "0", "", ""},          {"B", "7", "7", "7"},
    {"CHS", "5", "54", "54"},    {"CH", "5|4", "5|4", "5|4"}, {"CK", "5|45", "5|45", "5|45"},
    {"CSZ", "4", "4", "4"},      {"CZS", "4", "4", "4"},      {"CZ", "4", "4", "4"},
    {"CS", "4", "4", "4"},       {"C", "5|4", "5|4", "5|4"},  {"DRZ", "4", "4", "4"},
    {"DRS", "4", "4", "4"},      {"DSH", "4", "4", "4"},      {"DSZ", "4", "4", "4"},
    {"DS", "4", "4", "4"},       {"DZH", "4", "4", "4"},      {"DZS", "4", "4", "4"},
    {"DZ", "4", "4", "4"},       {"DT", "3", "3", "3"},       {"D", "3", "3", "3"},
    {"EI", "0", "1", ""},        {"EJ", "0", "1", ""},        {"EY", "0", "1", ""},
    {"EU", "1", "1", ""},        {"E", "0", "", ""},          {"FB", "7", "7", "7"},
    {"F", "7", "7", "7"},        {"G", "5", "5", "5"},        {"H", "5", "5", ""},
    {"IA", "1", "", ""},         {"IE", "1", "", ""},         {"IO", "1", "", ""},
    {"IU", "1", "", ""},         {"I", "0", "", ""},          {"J", "1|4", "1|4", "1|4"},
    {"KS", "5", "54", "54"},     {"KH", "5", "5", "5"},       {"K", "5", "5", "5"},
    {"L", "8", "8", "8"},        {"MN", "66", "66", "66"},    {"M", "6", "6", "6"},
    {"NM", "66", "66", "66"},    {"N", "6", "6", "6"},        {"OI", "0", "1", ""},
    {"OJ", "0", "1", ""},        {"OY", "0", "1", ""},        {"O", "0", "", ""},
    {"PF", "7", "7", "7"},       {"PH", "7", "7", "7"},       {"P", "7", "7", "7"},
    {"Q", "5", "5", "5"},        {"RZ", "94|4", "94|4", "94|4"},
    {"RS", "94|4", "94|4", "94|4"},                           {"R", "9", "9", "9"},
    {"SCHTSCH", "2", "4", "4"},  {"SCHTSH", "2", "4", "4"},   {"SCHTCH", "2", "4", "4"},
    {"SCHT", "2", "43", "43"},   {"SCHD", "2", "43", "43"},   {"SCH", "4", "4", "4"},
    {"SHTCH", "2", "4", "4"},    {"SHTSH", "2", "4", "4"},    {"SHCH", "2", "4", "4"},
    {"SHT", "2", "43", "43"},    {"SHD", "2", "43", "43"},    {"SH", "4", "4", "4"},
    {"STSCH", "2", "4", "4"},    {"STCH", "2", "4", "4"},     {"STRZ", "2", "4", "4"},
    {"STRS", "2", "4", "4"},     {"STSH", "2", "4", "4"},     {"ST", "2", "43", "43"},
    {"SZCZ", "2", "4", "4"},     {"SZCS", "2", "4", "4"},     {"SZT", "2", "43", "43"},
    {"SZD", "2", "43", "43"},    {"SZ", "4", "4", "4"},       {"SC", "2", "4", "4"},
    {"SD", "2", "43", "43"},     {"S", "4", "4", "4"},        {"TTSCH", "4", "4", "4"},
    {"TTCH", "4", "4", "4"},     {"TTSZ", "4", "4", "4"},     {"TTS", "4", "4", "4"},
    {"TTZ", "4", "4", "4"},      {"TCH", "4", "4", "4"},      {"TH", "3", "3", "3"},
    {"TRZ", "4", "4", "4"},      {"TRS", "4", "4", "4"},      {"TSCH", "4", "4", "4"},
    {"TSH", "4", "4", "4"},      {"TSZ", "4", "4", "4"},      {"TS", "4", "4", "4"},
    {"TC", "4", "4", "4"},       {"TZS", "4", "4", "4"},      {"TZ", "4", "4", "4"},
    {"T", "3", "3", "3"},        {"UI", "0", "1", ""},        {"UJ", "0", "1", ""},
    {"UY", "0", "1", ""},        {"UE", "0", "", ""},         {"U", "0", "", ""},
    {"V", "7", "7", "7"},        {"W", "7", "7", "7"},        {"X", "5", "54", "54"},
    {"Y", "1", "", ""},          {"ZHDZH", "2", "4", "4"},    {"ZDZH", "2", "4", "4"},
    {"ZDZ", "2", "4", "4"},      {"ZHD", "2", "43", "43"},    {"ZD", "2", "43", "43"},
    {"ZSCH", "4", "4", "4"},     {"ZSH", "4", "4", "4"},      {"ZH", "4", "4", "4"},
    {"ZS", "4", "4", "4"},       {"Z", "4", "4", "4"},
};

// Codes shorter than this are padded with zeros; digits past it are dropped.
constexpr std::size_t kCodeLength = 6;
// A name whose spellings fork more often than this keeps the first ones.
constexpr std::size_t kMaxBranches = 32;

// Only these five letters select the before-vowel column; Y does not.
bool isVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// The word's letters as upper-case A..Z ('ń' as 'N', 'ß' as 'S').
std::string latinLetters(std::string_view word) {
    std::string letters;
    for (std::size_t i = 0; i < word.size();) {
        // Anything not A–Z after baseLetter is dropped, so digits and other scripts vanish, and a
        // word with none of these letters gives no codes.
        const char32_t base = baseLetter(nextCharacter(word, i));
        if (base >= U'a' && base <= U'z')
            letters += static_cast<char>(base - U'a' + U'A');
        else if (base >= U'A' && base <= U'Z')
            letters += static_cast<char>(base);
    }
    return letters;
}

// The rules that start with each letter, as a range of kRules.
struct FirstLetters {
    std::array<std::pair<std::size_t, std::size_t>, 26> range{};
    // This relies on each first letter's rows standing together in kRules. end == 0 marks a range
    // not yet touched, and a letter with no rows keeps the empty range {0, 0}.
    FirstLetters() {
        for (std::size_t k = 0; k < std::size(kRules); ++k) {
            auto &[begin, end] = range[static_cast<std::size_t>(kRules[k].letters[0] - 'A')];
            if (end == 0) begin = k;
            end = k + 1;
        }
    }
};

struct Branch {
    std::array<char, kCodeLength> code{};
    std::size_t length = 0;
    // The code of the letters before, which the next letters do not repeat
    // ("" after a vowel, so a letter coded again after one counts again).
    std::string_view last;
};

} // namespace

std::vector<std::uint32_t> soundCodes(std::string_view word) {
    static const FirstLetters firstLetters;
    const std::string letters = latinLetters(word);
    if (letters.empty()) return {};
    // Starts from one empty branch; each step turns every branch into one branch per alternative
    // code.
    std::vector<Branch> branches{Branch{}};
    std::vector<Branch> grown;
    for (std::size_t i = 0; i < letters.size();) {
        const std::string_view rest = std::string_view(letters).substr(i);
        const auto [begin, end] = firstLetters.range[static_cast<std::size_t>(letters[i] - 'A')];
        const Rule *rule = nullptr;
        for (std::size_t k = begin; k < end; ++k)
            if (rest.starts_with(kRules[k].letters)) {
                rule = &kRules[k];
                break;
            }
        // A letter that no row starts is skipped, leaving each branch's last as it was.
        if (!rule) {
            ++i;
            continue;
        }
        const std::size_t next = i + rule->letters.size();
        // For "BAUM", B at the start gives "7". "AU" is followed by M, not a vowel, so its other
        // column gives "". M ends the word and gives "6". The code is 76.
        const std::string_view codes = i == 0 ? rule->atStart
                                       : next < letters.size() && isVowel(letters[next])
                                           ? rule->beforeVowel
                                           : rule->other;
        grown.clear();
        for (const Branch &branch : branches) {
            std::size_t from = 0;
            for (;;) {
                const std::size_t bar = codes.find('|', from);
                const std::string_view code =
                    codes.substr(from, bar == std::string_view::npos ? std::string_view::npos
                                                                      : bar - from);
                Branch b = branch;
                // A code that last ends with adds nothing: after "54", a "4" is skipped, and in
                // "BF" the F's "7" repeats B's. An empty code in between resets last, so the same
                // digit counts again.
                if (!code.empty() && !b.last.ends_with(code))
                    for (const char digit : code)
                        if (b.length < kCodeLength) b.code[b.length++] = digit;
                b.last = code;
                // Once 32 branches are grown, the rest are dropped, so the earlier alternatives,
                // those left of each "|", are the ones kept.
                if (grown.size() < kMaxBranches) grown.push_back(b);
                if (bar == std::string_view::npos) break;
                from = bar + 1;
            }
        }
        branches.swap(grown);
        i = next;
    }
    std::vector<std::uint32_t> result;
    result.reserve(branches.size());
    for (const Branch &branch : branches) {
        std::uint32_t value = 0;
        // Each branch becomes a six-digit decimal number with zero padding: the digits "76" give
        // 760000, and a word coded only as "0", such as "A", gives 0.
        for (std::size_t k = 0; k < kCodeLength; ++k)
            value = value * 10 + static_cast<std::uint32_t>(k < branch.length ? branch.code[k] - '0' : 0);
        result.push_back(value);
    }
    // Sorting and deduplicating merges branches that reached the same digits and gives find the
    // ordered list its binary_search needs.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

} // namespace kinloft
