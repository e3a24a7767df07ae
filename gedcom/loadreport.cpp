/*
 * Gathers what a load did not keep and turns it into a report with its texts. A LoadReportBuilder
 * is fed through its add methods while a file is read, counting per fixed kind, per unknown tag,
 * per replaced value, per unkept record line and per unknown record type, and keeping the first
 * line numbers of each. finish() turns these counts into a LoadReport. The remaining functions
 * format that report as tab-separated lines, a short summary, a message, a details text and an
 * overwrite question. When every line is to be listed, the builder also keeps each added line
 * number in one list, which finish sorts.
 */
#include "gedcom/loadreport.h"

#include <algorithm>
#include <array>

namespace kinloft {

namespace {

struct KindText {
    const char *label;
    const char *description;
};

// Indexed by ReportKind value together with m_kinds in finish, so the entries must stand in the
// enum's order; the array size comes from ReportKind::count.
constexpr std::array<KindText, static_cast<std::size_t>(ReportKind::count)> kKindTexts = {{
    {"renumbered individuals",
     "individual records renumbered: their identifiers do not fit Kinloft's numbers"},
    {"renumbered families",
     "family records renumbered: their identifiers do not fit Kinloft's numbers"},
    {"spouse families past the ninth", "family-as-spouse links past the ninth not made"},
    {"children past the twentieth", "children past the twentieth of a family not linked"},
    {"further parent families", "parent families after a child's first not linked"},
    {"links to missing records", "links to records that are not in the file not made"},
    {"NAME lines as aliases", "further NAME lines kept as the alias"},
    {"NAME lines not kept", "further NAME lines not kept (the alias was already filled)"},
    {"texts after surnames", "NAME texts after the surname not kept"},
    {"texts cut", "texts cut to their field widths (forenames 20, surname 25, dates 20 "
                  "characters)"},
    {"values replaced", "values replaced by a later line of the same kind"},
    {"Windows-1252 lines", "lines that are not UTF-8, read as Windows-1252"},
    {"unused NOTE records", "NOTE records that no individual or family points to"},
}};

// Comma-separated with no blanks: {12, 40} gives "12,40"; an empty list gives an empty string.
std::string joinedLines(const std::vector<long> &lines) {
    std::string out;
    for (long line : lines) {
        if (!out.empty()) out += ',';
        out += std::to_string(line);
    }
    return out;
}

} // namespace

// The count grows with every call, but only the first kReportLineNumbers line numbers are kept, so
// the count can exceed the list; loadReportDetails shows this as ", ...".
void LoadReportBuilder::Count::add(long line) {
    ++count;
    if (lines.size() < kReportLineNumbers) lines.push_back(line);
}

// The kind's value indexes m_kinds, so it must be below ReportKind::count.
void LoadReportBuilder::add(ReportKind kind, long line) {
    m_kinds[static_cast<std::size_t>(kind)].add(line);
    // A line read as Windows-1252 and a name kept as the alias lost nothing.
    if (m_listEveryLine && kind != ReportKind::windows1252Lines &&
        kind != ReportKind::namesKeptAsAliases)
        m_everyLine.push_back(line);
}

void LoadReportBuilder::addTag(const std::string &key, long line) {
    m_tags[key].add(line);
    if (m_listEveryLine) m_everyLine.push_back(line);
}

void LoadReportBuilder::addRecordLine(const std::string &recordTag, const std::string &tag,
                                      long line) {
    // The key is the record tag, a blank and the line's tag; finish splits it at the first blank
    // to get both back.
    m_recordLines[recordTag + ' ' + tag].add(line);
    if (m_listEveryLine) m_everyLine.push_back(line);
}

void LoadReportBuilder::addRecord(const std::string &tag, long line) {
    m_records[tag].add(line);
    if (m_listEveryLine) m_everyLine.push_back(line);
}

void LoadReportBuilder::addReplaced(const std::string &key, long line) {
    m_replaced[key].add(line);
    if (m_listEveryLine) m_everyLine.push_back(line);
}

// Report order: the fixed kinds in enum order, then unknown tags, replaced values, unkept record
// lines and unknown records, each group sorted by byCount.
LoadReport LoadReportBuilder::finish() const {
    LoadReport report;
    for (std::size_t k = 0; k < kKindTexts.size(); ++k)
        if (m_kinds[k].count > 0)
            report.lines.push_back(
                {m_kinds[k].count, kKindTexts[k].label, kKindTexts[k].description, m_kinds[k].lines});
    // The most frequent first; equal counts by name.
    const auto byCount = [](const std::map<std::string, Count> &counts) {
        std::vector<std::pair<std::string, Count>> sorted(counts.begin(), counts.end());
        // The map yields its keys in ascending order and the sort is stable, so entries with equal
        // counts stay in name order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &b) { return a.second.count > b.second.count; });
        return sorted;
    };
    for (const auto &[key, count] : byCount(m_tags))
        report.lines.push_back(
            {count.count, key, key + " lines: Kinloft has no field for them", count.lines});
    for (const auto &[key, count] : byCount(m_replaced))
        report.lines.push_back({count.count, key + " replaced",
                                key + " lines replaced by a later line of the same kind",
                                count.lines});
    for (const auto &[key, count] : byCount(m_recordLines)) {
        const std::size_t blank = key.find(' ');
        const std::string record = key.substr(0, blank);
        const std::string tag = key.substr(blank + 1);
        report.lines.push_back({count.count, record + '.' + tag,
                                tag + " lines of " + record + " records: not kept", count.lines});
    }
    for (const auto &[tag, count] : byCount(m_records))
        report.lines.push_back({count.count, tag + " records",
                                tag + " records: Kinloft has no field for them", count.lines});
    report.listEveryLine = m_listEveryLine;
    report.everyLine = m_everyLine;
    // Sorted so the list runs in line order, whatever order the adds came in.
    std::sort(report.everyLine.begin(), report.everyLine.end());
    return report;
}

std::vector<std::string> loadReportLines(const LoadReport &report) {
    std::vector<std::string> out;
    for (const LoadReportLine &line : report.lines)
        out.push_back(std::to_string(line.count) + '\t' + line.description + '\t' +
                      joinedLines(line.lines));
    return out;
}

std::string loadReportSummary(const LoadReport &report) {
    // The kinds with the most lines, so the summary names what matters.
    constexpr std::size_t kShown = 3;
    // These pointers point into report.lines, so they stay valid only while the report lives.
    std::vector<const LoadReportLine *> largest;
    for (const LoadReportLine &line : report.lines) largest.push_back(&line);
    std::stable_sort(largest.begin(), largest.end(),
                     [](const auto *a, const auto *b) { return a->count > b->count; });
    std::string out;
    // For example, with counts 5, 9, 2 and 7 the summary names the kinds with 9, 7 and 5 lines,
    // then adds " and 1 more kinds".
    for (std::size_t i = 0; i < largest.size() && i < kShown; ++i) {
        if (i > 0) out += ", ";
        out += largest[i]->label + ' ' + std::to_string(largest[i]->count);
    }
    if (largest.size() > kShown)
        out += " and " + std::to_string(largest.size() - kShown) + " more kinds";
    return out;
}

Message loadReportMessage(const LoadReport &report, const std::string &fileName) {
    return {"Not everything was kept",
            "Kinloft has no place for some of what " + fileName + " holds: " +
                loadReportSummary(report) +
                ". Details lists each kind with its first line numbers; the file itself is "
                "unchanged.",
            MessageIcon::information};
}

// Drops the last extension: "family.ged" gives "family load report.txt". A name with no dot, or
// whose only dot is its first character as in ".ged", is kept whole.
std::string loadReportFileName(const std::string &fileName) {
    const std::size_t dot = fileName.rfind('.');
    return (dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot)) +
           " load report.txt";
}

Question saveOverQuestion(const std::string &summary) {
    return {"Overwrite Warning",
            "This file came from another program and holds information Kinloft does not keep (" +
                summary +
                "). Save over it anyway? (The original is kept as the .bkg backup.)",
            MessageIcon::warning, Buttons::yesNo, Answer::no};
}

std::string loadReportDetails(const LoadReport &report, const std::string &fileName) {
    std::string out = "What Kinloft did not keep of " + fileName + ":\n";
    for (const LoadReportLine &line : report.lines)
        out += std::to_string(line.count) + "  " + line.description + " (line" +
               (line.count > 1 ? "s " : " ") + joinedLines(line.lines) +
               (line.count > static_cast<long>(line.lines.size()) ? ", ..." : "") + ")\n";
    return out;
}

} // namespace kinloft
