#pragma once
// The date check run for every birth, death and marriage date a save
// writes: the date is normalised, and a date that cannot be read is put to
// the user, who may try a new text, accept the text as it stands, or move
// it into the notes.

#include "core/database.h"
#include "core/userport.h"

#include <string>
#include <string_view>

namespace kinloft {

// The kinds of date, as they open the question.
inline constexpr const char *kBirthDateKind = "Birth date ";
inline constexpr const char *kDeathDateKind = "Death date ";
inline constexpr const char *kMarriageDateKind = "Marriage date ";

// Texts of the date check dialog.
inline constexpr const char *kDateCheckCaption = "Date Format Checking Routine";
inline constexpr const char *kDateCheckPrompt = "Text for retry, acceptance, or transfer ...";
inline constexpr const char *kDateCheckRetryButton = "Try new text";
inline constexpr const char *kDateCheckAcceptButton = "Accept anyway";
inline constexpr const char *kDateCheckTransferButton = "Transfer to Notes";

// The question about a date that cannot be read; `gedcomName` is named for
// birth and death dates only.
std::string dateQuestionText(std::string_view kind, std::string_view date,
                             std::string_view gedcomName);

// Checks one stored date of the given kind. Returns the text to write
// (empty: no date is written). A readable or accepted date is stored back
// into `field`; a transferred text is appended to `notes` and the field
// emptied. When the user empties the text and tries it, nothing is written
// and the field keeps its text.
std::string checkDate(std::string_view kind, FixedText<kDateWidth> &field, FreeText &notes,
                      std::string_view gedcomName, DateCheckUi &ui);
std::string checkDate(std::string_view kind, FixedText<kDateWidth> &field, std::string &notes,
                      std::string_view gedcomName, DateCheckUi &ui);

} // namespace kinloft
