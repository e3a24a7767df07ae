#pragma once
// The screen ancestry chart saved as a Windows bitmap file: the file
// choice with its rules, and the picture drawn on white with its three
// texts and written through the safe replacement of a file.

#include "charts/ancestrychart.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"
#include "core/savefilechoice.h"
#include "core/userport.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kinloft {

// The chart area as a picture for the bitmap file, made by the window: a
// surface of the area's size and resolution, on white.
class ChartPicture {
public:
    virtual ~ChartPicture() = default;
    virtual PageSurface &surface() = 0;
    // Once the surface's document has ended: the picture as the bytes of a
    // Windows bitmap file, or nothing when it could not be encoded.
    virtual std::optional<std::string> bitmapBytes() = 0;
};

// "<forenames> <surname>.bmp" (each without surrounding blanks), or, when
// "<forenames> <surname>" is shorter than 4 characters, the family file's
// name with its last three characters replaced by "BMP".
std::string proposedBitmapName(const Individual &ind, const std::string &currentFileName);

// The save dialog until a name is accepted: no "untitled" names, ".bmp"
// added to a name without a ".", the question before a file with contents
// is replaced. Nothing when the dialog is cancelled.
std::optional<SaveFileChoice> chooseBitmapFile(FileChooser &files, Prompter &prompter,
                                               const std::string &proposedName);

// The screen chart of `ancestors` on white (no highlight colouring) with the
// title and program line at the top and the data line at the bottom, then
// the picture written to `path`; an existing file there stays as it was
// when that fails.
std::optional<Failure> writeChartBitmap(ChartPicture &picture, const Database &db,
                                        const Options &options, const AncestrySlots &ancestors,
                                        std::int16_t subject, const std::string &currentFileName,
                                        const std::string &path);

} // namespace kinloft
