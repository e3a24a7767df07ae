#pragma once
// What a load did not keep of a file, counted by kind, with the first line
// numbers of each. A file Kinloft wrote itself gives an empty report.

#include "core/outcome.h"
#include "core/userport.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace kinloft {

// The kinds the report counts, in the order it lists them; the lines with
// tags Kinloft has no field for, and the records it skips, follow them.
enum class ReportKind {
    individualsRenumbered,
    familiesRenumbered,
    spouseLinksNotMade,
    childLinksNotMade,
    parentLinksNotMade,
    linksToMissingRecords,
    namesKeptAsAliases,
    namesNotKept,
    nameTextsDropped,
    textsCut,
    valuesReplaced,
    windows1252Lines,
    noteRecordsUnused,
    count
};

struct LoadReportLine {
    long count = 0;
    std::string label;       // short: "RESI", "renumbered individuals"
    std::string description; // one line saying what was not kept
    std::vector<long> lines; // the first line numbers, up to kReportLineNumbers
};

inline constexpr std::size_t kReportLineNumbers = 5;

struct LoadReport {
    std::vector<LoadReportLine> lines; // in the fixed order
    // Every line number counted, in order, when the caller asks for them by
    // setting listEveryLine before the load (the lines above keep only the
    // first few of each kind).
    bool listEveryLine = false;
    std::vector<long> everyLine;
    bool empty() const { return lines.empty(); }
};

// Gathers a report while a file is read.
class LoadReportBuilder {
public:
    void add(ReportKind kind, long line);
    // A line whose tag Kinloft has no field for: `key` is the tag, or the
    // tag under its parent ("SOUR.PAGE").
    void addTag(const std::string &key, long line);
    // A line of a source or note record that is not kept.
    void addRecordLine(const std::string &recordTag, const std::string &tag, long line);
    // A whole record of a kind the reader skips ("REPO").
    void addRecord(const std::string &tag, long line);
    // A line whose value a later line of the same kind replaced:
    // `key` as for addTag.
    void addReplaced(const std::string &key, long line);
    // Keep every line number counted, not only the first of each kind.
    void listEveryLine() { m_listEveryLine = true; }
    LoadReport finish() const;

private:
    struct Count {
        long count = 0;
        std::vector<long> lines;
        void add(long line);
    };
    Count m_kinds[static_cast<std::size_t>(ReportKind::count)];
    std::map<std::string, Count> m_tags;
    std::map<std::string, Count> m_recordLines;
    std::map<std::string, Count> m_records;
    std::map<std::string, Count> m_replaced;
    bool m_listEveryLine = false;
    std::vector<long> m_everyLine;
};

// The report as kinloft-cli prints it, one line per kind:
// "<count>\t<description>\t<line numbers, comma-separated>".
std::vector<std::string> loadReportLines(const LoadReport &report);

// The first kinds as "label count", joined by ", " (" ..." when more follow).
std::string loadReportSummary(const LoadReport &report);

// The text of the Details part and of the saved report file.
std::string loadReportDetails(const LoadReport &report, const std::string &fileName);

// The message shown after a load that kept less than the whole file, and
// the caption of its button that saves the details.
Message loadReportMessage(const LoadReport &report, const std::string &fileName);
inline constexpr const char *kSaveReportCaption = "Save Details...";
inline constexpr const char *kReportFileFilter = "Text files|*.txt|";

// The name proposed for the saved details: "family.ged" gives
// "family load report.txt".
std::string loadReportFileName(const std::string &fileName);

// The question asked before a save replaces a file whose load report was
// not empty, No the default.
Question saveOverQuestion(const std::string &summary);

} // namespace kinloft
