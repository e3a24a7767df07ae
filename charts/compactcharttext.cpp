#include "charts/compactcharttext.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/files.h"
#include "core/mediumdate.h"
#include "core/savefilechoice.h"
#include "core/text.h"


namespace kinloft {

std::string proposedTextFileName(const Individual &subject, const std::string &currentFileName) {
    const std::string name = std::string(trimmed(chartField(subject.forenames))) + " " +
                             std::string(trimmed(chartField(subject.surname)));
    if (characterCount(name) >= 4) return name + ".txt";
    return withLastThreeReplaced(currentFileName, "TXT");
}

std::vector<std::string>
chartTextFileLines(const std::vector<std::string> &chartLines, const std::string &subjectName,
                   const std::string &currentFileName, const std::string &fileUpdatedDate,
                   const std::string &chosenName, const std::string &today) {
    std::vector<std::string> lines;
    lines.reserve(chartLines.size() + 4);
    lines.push_back("Descendants chart for ... " + std::string(rightTrimmed(subjectName)));
    lines.insert(lines.end(), chartLines.begin(), chartLines.end());
    lines.emplace_back();
    lines.push_back("Chart produced from File " + currentFileName + " updated " + fileUpdatedDate);
    lines.push_back("This text file, " + chosenName + ", saved on " + today + kProgramSignature);
    return lines;
}

TextExportOutcome saveChartAsText(const Database &db, SessionUi &ui,
                                  const TextExportRequest &request) {
    TextExportOutcome outcome;
    if (request.showBanner) request.showBanner(kBannerTextExport);
    const auto fail = [&](const std::string &description) {
        outcome.actionBanner = textSavingCancelledBanner(description);
        outcome.message = textSavingFailedMessage(description);
        ui.setBusy(false);
        return outcome;
    };

    static const Individual kNobody;
    const Individual &subject =
        db.hasIndividualSlot(request.subject) ? db.individual(request.subject) : kNobody;
    SaveFileRules rules;
    rules.filter = kTextFileFilter;
    rules.proposedName = proposedTextFileName(subject, request.currentFileName);
    rules.extension = ".txt";
    rules.untitledMessage = {kUntitledTitle, kUntitledText, MessageIcon::warning};
    rules.overwriteQuestion = {kOverwriteTitle, kOverwriteText, MessageIcon::question,
                               Buttons::yesNo, Answer::no};
    const std::optional<SaveFileChoice> choice = chooseSaveFile(ui, ui, rules);
    if (!choice) return fail(kTextNoFileChosen);
    const std::string &path = choice->path;

    ui.setBusy(true);
    const std::string today = request.today.empty() ? todayMediumDate() : request.today;
    const std::vector<std::string> lines =
        chartTextFileLines(request.chartLines, chartName(subject), request.currentFileName,
                           db.fileUpdatedDate, path, today);
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    if (const std::optional<Failure> failure = replaceFileSafely(path, text))
        return fail(failure->description);
    ui.setBusy(false);
    outcome.saved = true;
    outcome.path = path;
    outcome.actionBanner = kBannerTextSaved;
    return outcome;
}

} // namespace kinloft
