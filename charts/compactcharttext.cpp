/*
 * Builds and saves the compact descendants chart as a text file. saveChartAsText shows its banner
 * and resolves the subject, then hands saveTextLines a proposed name and a callback. saveTextLines
 * runs the save dialog and calls the callback with the chosen path, so chartTextFileLines can name
 * that path in the footer. It then joins the lines with CR LF and writes them through the safe
 * replacement. Every failure ends with busy cleared and sets the cancelled banner and the failure
 * message.
 */
#include "charts/compactcharttext.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/files.h"
#include "core/mediumdate.h"
#include "core/savefilechoice.h"
#include "core/text.h"


namespace kinloft {

// The joining space is counted. With both fields empty the name is one character long, so the
// family file's name is used instead. Forenames "Jo" and surname "Li" give "Jo Li", 5 characters,
// hence "Jo Li.txt".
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
    // Four lines besides the chart: the heading, the empty line and the two footers.
    lines.reserve(chartLines.size() + 4);
    lines.push_back("Descendants chart for ... " + std::string(rightTrimmed(subjectName)));
    lines.insert(lines.end(), chartLines.begin(), chartLines.end());
    lines.emplace_back();
    lines.push_back("Chart produced from File " + currentFileName + " updated " + fileUpdatedDate);
    lines.push_back("This text file, " + chosenName + ", saved on " + today + kProgramSignature);
    return lines;
}

TextExportOutcome
saveTextLines(SessionUi &ui, const std::string &proposedName,
              const std::function<std::vector<std::string>(const std::string &path)> &linesFor,
              Message (*failedMessage)(const std::string &description)) {
    TextExportOutcome outcome;
    // Each failure returns a copy of the outcome with its banner and message set and busy cleared.
    // This includes a cancelled dialog, where busy was never set.
    const auto fail = [&](const std::string &description) {
        outcome.actionBanner = textSavingCancelledBanner(description);
        outcome.message = failedMessage(description);
        ui.setBusy(false);
        return outcome;
    };

    SaveFileRules rules;
    rules.filter = kTextFileFilter;
    rules.proposedName = proposedName;
    rules.extension = ".txt";
    rules.untitledMessage = {kUntitledTitle, kUntitledText, MessageIcon::warning};
    rules.overwriteQuestion = {kOverwriteTitle, kOverwriteText, MessageIcon::question,
                               Buttons::yesNo, Answer::no};
    const std::optional<SaveFileChoice> choice = chooseSaveFile(ui, ui, rules);
    if (!choice) return fail(kTextNoFileChosen);

    ui.setBusy(true);
    std::string text;
    // Every line, the last included, ends in CR LF. The callback only runs once a path has been
    // chosen, so the footer can name the chosen file.
    for (const std::string &line : linesFor(choice->path)) {
        text += line;
        text += "\r\n";
    }
    if (const std::optional<Failure> failure = replaceFileSafely(choice->path, text))
        return fail(failure->description);
    ui.setBusy(false);
    outcome.saved = true;
    outcome.path = choice->path;
    outcome.actionBanner = kBannerTextSaved;
    return outcome;
}

TextExportOutcome saveChartAsText(const Database &db, SessionUi &ui,
                                  const TextExportRequest &request) {
    if (request.showBanner) request.showBanner(kBannerTextExport);
    // Used when the subject's slot is not in the database, so the proposed name and the heading
    // come from its empty fields.
    static const Individual kNobody;
    const Individual &subject =
        db.hasIndividualSlot(request.subject) ? db.individual(request.subject) : kNobody;
    return saveTextLines(
        ui, proposedTextFileName(subject, request.currentFileName),
        [&](const std::string &path) {
            const std::string today =
                request.today.empty() ? todayMediumDate() : request.today;
            return chartTextFileLines(request.chartLines, chartName(subject),
                                      request.currentFileName, db.fileUpdatedDate, path, today);
        },
        textSavingFailedMessage);
}

} // namespace kinloft
