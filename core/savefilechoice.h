#pragma once
// The one way every save and export picks its file: the save dialog, the
// refusal of "untitled" names, the extension added to a bare name, the
// question before a file with contents is replaced, and the backup name.

#include "core/outcome.h"
#include "core/userport.h"

#include <functional>
#include <optional>
#include <string>

namespace kinloft {

struct SaveFileRules {
    std::string filter;       // the dialog's filter ("Gedcom files|*.ged|")
    std::string proposedName; // the name the dialog proposes
    std::string extension;    // added to a name without a "." (".ged")
    Message untitledMessage;  // told when the name contains "untitled"
    // Told for a further name the save refuses (after the extension is
    // added); the dialog shows again.
    std::function<std::optional<Message>(const std::string &path)> refusedName;
    Question overwriteQuestion; // asked before a file with contents is replaced
    // Asked in place of overwriteQuestion for a file it gives a question for.
    std::function<std::optional<Question>(const std::string &path)> overwriteQuestionFor;
    // The replaced file is kept as a backup: the file name (not its
    // folders) with its last three characters replaced by "bkg".
    bool keepBackup = false;
};

struct SaveFileChoice {
    std::string path;       // the file to write
    std::string backupPath; // where the replaced file is kept; empty for none
};

// Whether the file's own name (not its folders) contains "untitled" in any
// letter case: such a name is never saved to.
bool isUntitledName(const std::string &path);

// Shows the save dialog until a name is accepted; nullopt when the user
// cancels the dialog. A refused name or a "No" to the overwrite question
// shows the dialog again.
std::optional<SaveFileChoice> chooseSaveFile(FileChooser &files, Prompter &prompter,
                                             const SaveFileRules &rules);

} // namespace kinloft
