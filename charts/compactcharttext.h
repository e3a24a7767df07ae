#pragma once
// The compact descendants chart saved as a text file: a heading line, the
// chart lines exactly as shown, an empty line and two footer lines.

#include "core/database.h"
#include "core/outcome.h"
#include "core/userport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {

// The name the save dialog proposes: "<forenames> <surname>.txt", or, when
// that name is shorter than 4 characters, the family file's name with its
// last three characters replaced by "TXT".
std::string proposedTextFileName(const Individual &subject, const std::string &currentFileName);

// The lines of the file, in order: "Descendants chart for ... <name>", every
// chart line unchanged, an empty line, "Chart produced from File <file>
// updated <date>", "This text file, <chosen name>, saved on <today> using
// Kinloft v4.00".
std::vector<std::string>
chartTextFileLines(const std::vector<std::string> &chartLines, const std::string &subjectName,
                   const std::string &currentFileName, const std::string &fileUpdatedDate,
                   const std::string &chosenName, const std::string &today);

struct TextExportRequest {
    std::int16_t subject = 0;            // whose chart is on screen
    std::vector<std::string> chartLines; // List1
    std::string currentFileName;
    std::string today; // empty: today's date
    // Shows the first banner at once, before the file dialog.
    std::function<void(const std::string &)> showBanner;
};

struct TextExportOutcome {
    bool saved = false;
    std::string path;               // the file written
    std::string actionBanner;       // Label2 afterwards
    std::optional<Message> message; // the failure message, when one is to be shown
    // When saved, the file banner is set again to the family file's
    // "Gedcom format file ... now in memory".
};

// The steps every "Save as Text File" command shares: the save dialog with
// the text-file name rules proposing `proposedName`, then the lines that
// `linesFor` makes for the chosen path, written through the safe file
// replacement with CR LF line ends. A failure gives the cancelled banner
// and `failedMessage` of its description.
TextExportOutcome
saveTextLines(SessionUi &ui, const std::string &proposedName,
              const std::function<std::vector<std::string>(const std::string &path)> &linesFor,
              Message (*failedMessage)(const std::string &description));

// The whole "Save as Text File" command: the save dialog with its name
// rules (no "untitled" names, ".txt" added to a name without an extension,
// a question before overwriting a file that is not empty), then the file
// written as UTF-8 with CR LF line ends.
TextExportOutcome saveChartAsText(const Database &db, SessionUi &ui,
                                  const TextExportRequest &request);

} // namespace kinloft
