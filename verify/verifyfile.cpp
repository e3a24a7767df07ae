/*
 * Loads and saves the check's side file of thresholds and marks, and hides marked findings.
 * Reading is lenient: a missing file or a wrong first line gives the defaults, and unknown or
 * malformed lines are skipped. Writing puts out the header, every setting in table order and then
 * every mark in key order, with CRLF line ends, and hands the text to replaceFileSafely.
 * withoutMarked both filters the findings and prunes the marks, so a caller that saves the marks
 * afterwards stores only the ones still in use.
 */
#include "verify/verifyfile.h"

#include "core/files.h"

#include <fstream>
#include <string_view>

namespace kinloft {

// withNameEndingReplaced swaps the family path's name ending for "klv".
std::string verifyFileName(const std::string &familyPath) {
    return withNameEndingReplaced(familyPath, "klv");
}

VerifyKeep readVerifyFile(const std::string &path) {
    VerifyKeep keep;
    // Binary mode keeps any '\r', and next() strips one, so CRLF and LF files read the same. A
    // file that cannot be opened fails the first getline and yields the defaults.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    const auto next = [&in, &line] {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!next() || line != kVerifyFileHeader) return keep;
    const auto table = verifySettingTable();
    while (next()) {
        const std::string_view text = line;
        // After "mark\t" come three tab-ended key fields (rule, people, facts), then the text. For
        // "mark\tr\t1\tf\tT", at moves 5 to 7 to 9 to 11, giving the key "r\t1\tf" (substr(5, 5))
        // and the text "T". A line with fewer than three further tabs is skipped; a repeated key
        // keeps the last line.
        if (text.starts_with("mark\t")) {
            // rule, numbers, facts: the key; the text after them.
            std::size_t at = 5;
            for (int field = 0; field < 3 && at != std::string_view::npos; ++field) {
                at = text.find('\t', at);
                if (at != std::string_view::npos) ++at;
            }
            if (at == std::string_view::npos) continue;
            keep.marks[std::string(text.substr(5, at - 6))] = std::string(text.substr(at));
            continue;
        }
        if (!text.starts_with("setting\t")) continue;
        const std::string_view rest = text.substr(8);
        const std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view key = rest.substr(0, tab);
        const std::string_view value = rest.substr(tab + 1);
        // One to six plain digits only, so stoi sees no sign and cannot overflow.
        if (value.empty() || value.size() > 6 ||
            value.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const int number = std::stoi(std::string(value));
        // An unknown key or an out-of-bounds number leaves the default; a key given twice keeps
        // its last valid value.
        for (std::size_t i = 0; i < table.size(); ++i)
            if (key == table[i].key && number >= table[i].minimum && number <= table[i].maximum)
                keep.settings.values[i] = number;
    }
    return keep;
}

std::optional<Failure> writeVerifyFile(const std::string &path, const VerifyKeep &keep) {
    std::string text = std::string(kVerifyFileHeader) + "\r\n";
    const auto table = verifySettingTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        text += std::string("setting\t") + table[i].key + '\t' +
                std::to_string(keep.settings.values[i]) + "\r\n";
    // marks is a std::map, so marks are written sorted by key.
    for (const auto &[key, findingText] : keep.marks)
        text += "mark\t" + key + '\t' + findingText + "\r\n";
    return replaceFileSafely(path, text);
}

// A marked finding is hidden and its mark's text updated to how the finding reads now. The marks
// left are exactly those some finding matched, so an empty findings list drops every mark.
std::vector<Finding> withoutMarked(const std::vector<Finding> &findings,
                                   std::map<std::string, std::string> &marks) {
    std::vector<Finding> shown;
    std::map<std::string, std::string> matched;
    for (const Finding &finding : findings) {
        std::string key = markKey(finding);
        if (marks.contains(key))
            matched[std::move(key)] = finding.text; // the text as it reads now
        else
            shown.push_back(finding);
    }
    marks = std::move(matched);
    return shown;
}

} // namespace kinloft
