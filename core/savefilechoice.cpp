/*
 * Shows the save dialog in a loop and puts each chosen path through the rules in a fixed order: an
 * untitled name is refused, a bare name gets the extension, the caller's refusal check sees the
 * extended path, and a file with contents needs a yes. Each refusal reopens the dialog.
 */
#include "core/savefilechoice.h"

#include "core/files.h"
#include "core/text.h"

namespace kinloft {

bool isUntitledName(const std::string &path) {
    return upperLatin(fileNameOf(path)).find("UNTITLED") != std::string::npos;
}

std::optional<SaveFileChoice> chooseSaveFile(FileChooser &files, Prompter &prompter,
                                             const SaveFileRules &rules) {
    for (;;) {
        const std::optional<std::string> chosen =
            files.saveFileDialog(rules.filter, rules.proposedName);
        // An empty path counts as a cancel.
        if (!chosen || chosen->empty()) return std::nullopt;
        std::string path = *chosen;
        if (isUntitledName(path)) {
            prompter.tell(rules.untitledMessage);
            continue;
        }
        if (fileNameOf(path).find('.') == std::string::npos) path += rules.extension;
        if (rules.refusedName) {
            if (const std::optional<Message> refusal = rules.refusedName(path)) {
                prompter.tell(*refusal);
                continue;
            }
        }
        SaveFileChoice choice{path, {}};
        if (isNonEmptyFile(path)) {
            std::optional<Question> question;
            if (rules.overwriteQuestionFor) question = rules.overwriteQuestionFor(path);
            if (prompter.ask(question ? *question : rules.overwriteQuestion) != Answer::yes)
                continue;
            // A backup name is set only when an existing file with contents is about to be
            // replaced.
            if (rules.keepBackup) choice.backupPath = backupNameFor(path);
        }
        return choice;
    }
}

} // namespace kinloft
