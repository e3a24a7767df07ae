#include "charts/compactcharttext.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/files.h"
#include "core/mediumdate.h"
#include "core/text.h"
#include "gedcom/gedcomwriter.h"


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
    const std::string proposed = proposedTextFileName(subject, request.currentFileName);
    std::string path;
    for (;;) {
        const std::optional<std::string> chosen = ui.saveFileDialog(kTextFileFilter, proposed);
        if (!chosen || chosen->empty()) return fail(kTextNoFileChosen);
        path = *chosen;
        // The file's own name decides, not the folders above it.
        const std::string name = fileNameOf(path);
        if (upperLatin(name).find("UNTITLED") != std::string::npos) {
            ui.tell({kUntitledTitle, kUntitledText, MessageIcon::warning});
            continue;
        }
        if (name.find('.') == std::string::npos) path += ".txt";
        if (isNonEmptyFile(path) &&
            ui.ask({kOverwriteTitle, kOverwriteText, MessageIcon::question, Buttons::yesNo,
                    Answer::no}) != Answer::yes)
            continue;
        break;
    }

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
