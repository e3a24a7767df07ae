#pragma once
// File names and the safe replacement of a file's contents, shared by every
// command that writes a file.

#include "core/outcome.h"

#include <optional>
#include <string>
#include <string_view>

namespace kinloft {

// The name without its folders (everything up to the last "/" or "\\").
std::string fileNameOf(const std::string &path);

// The name with its last three characters replaced by `ending` ("smith.ged"
// with "klp" gives "smith.klp").
std::string withLastThreeReplaced(const std::string &name, std::string_view ending);

// Whether a file of that name exists and holds at least one byte.
bool isNonEmptyFile(const std::string &path);

// Replaces `path` with `text` safely: written to a new temporary file in the
// same folder, then renamed over it. With a backup name the old file is
// first copied there. On failure the file at `path` is untouched and no
// temporary file is left.
std::optional<Failure> replaceFileSafely(const std::string &path, const std::string &text,
                                         const std::string &backupPath = {});

} // namespace kinloft
