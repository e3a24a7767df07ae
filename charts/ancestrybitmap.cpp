/*
 * Makes a bitmap of the ancestry chart and saves it. It proposes a file name from the subject's
 * name, asks for a path under the shared save-file rules, draws the chart and its caption onto the
 * picture's surface, and writes the encoded bytes. The drawing is ended before the bytes are
 * taken, and the first failure met is returned.
 */
#include "charts/ancestrybitmap.h"

#include "charts/ancestrytexts.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/files.h"
#include "core/text.h"

namespace kinloft {

// The name is the trimmed forenames, a space and the trimmed surname; the space counts toward the
// 4 characters needed. "Ann" and "Lee" give "Ann Lee.bmp". Two empty fields give " ", so the
// current file name passed through `withLastThreeReplaced` with "BMP" is used instead.
std::string proposedBitmapName(const Individual &ind, const std::string &currentFileName) {
    const std::string name = std::string(trimmed(chartField(ind.forenames))) + " " +
                             std::string(trimmed(chartField(ind.surname)));
    if (characterCount(name) >= 4) return name + ".bmp";
    return withLastThreeReplaced(currentFileName, "BMP");
}

std::optional<SaveFileChoice> chooseBitmapFile(FileChooser &files, Prompter &prompter,
                                               const std::string &proposedName) {
    SaveFileRules rules;
    rules.filter = kBitmapFilter;
    rules.proposedName = proposedName;
    rules.extension = ".bmp";
    rules.untitledMessage = {kUntitledTitle, kUntitledText, MessageIcon::warning};
    // Answering the overwrite question defaults to No.
    rules.overwriteQuestion = {kOverwriteTitle, kOverwriteText, MessageIcon::question,
                               Buttons::yesNo, Answer::no};
    return chooseSaveFile(files, prompter, rules);
}

std::optional<Failure> writeChartBitmap(ChartPicture &picture, const Database &db,
                                        const Options &options, const AncestrySlots &ancestors,
                                        std::int16_t subject, const std::string &currentFileName,
                                        const std::string &path) {
    PageSurface &area = picture.surface();
    drawAncestryScreen(area, db, options, ancestors, true);
    // If the subject has no slot, an empty individual stands in, so the caption is still drawn.
    static const Individual kNobody;
    const Individual &ind =
        subject >= 1 && db.hasIndividualSlot(subject) ? db.individual(subject) : kNobody;
    drawBitmapTexts(area, chartName(ind), currentFileName, db.fileUpdatedDate);
    // The document must be ended before the surface failure is checked and the bytes are read. A
    // picture that cannot be encoded gives a failure with code 0, and otherwise the result of
    // `replaceFileSafely` is returned as it is.
    area.endDocument();
    if (area.failure()) return area.failure();
    const std::optional<std::string> bytes = picture.bitmapBytes();
    if (!bytes) return Failure{0, "the picture could not be made into a bitmap", 0};
    return replaceFileSafely(path, *bytes);
}

} // namespace kinloft
