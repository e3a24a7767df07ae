#pragma once
// The words of the ancestry chart: banners, button captions, the title box,
// the generation labels and the texts written on the bitmap file. Shared by
// the engine, the window and the tests.

#include <array>
#include <string>

namespace kinloft {

// The chart's buttons and toolbar icon.
inline constexpr const char *kCloseAncestryCaption = "Close Chart";                   // Command1
inline constexpr const char *kPrintAncestryCaption = "Print Chart";                   // Command7
inline constexpr const char *kSaveAsBitmapCaption = "Save as Bitmap File";            // Command10
inline constexpr const char *kAncestryIconToolTip = "Display Ancestry Chart for ..."; // Image8

// Banners of the entry points.
inline constexpr const char *kBannerShowAncestry =
    "Display of Ancestry Chart for ......(click on name)";
inline constexpr const char *kBannerPrintAncestryClick =
    "Print of Ancestry Chart for ......(click on name)";
inline std::string printAncestryBanner(const std::string &name) {
    return "Print of Ancestry Chart for ..." + name;
}
inline std::string ancestryScreenBanner(const std::string &name) {
    return "Ancestry chart for ... " + name + ".  Click on a name, or select from menu/toolbar";
}

// The printout.
inline constexpr const char *kBannerAncestryPreparing =
    "Data being processed for printing  ...  please wait!";
inline constexpr const char *kAncestryTitleDefaultStart = "Ancestry chart for ";
inline constexpr const char *kBannerAncestryPrinted =
    "Print processing complete .... please click on a name or choose from the menu or toolbar";
// The generation labels, from the subject (generation 1) to generation 7.
inline constexpr std::array<const char *, 7> kGenerationLabels = {
    "Subject",          "Parents",         "Grandparents", "Gt-grandparents", "Gt-gt-grandparents",
    "3Gt-grandparents", "4Gt-grandparents"};

// The bitmap file.
inline constexpr const char *kBannerBitmapExport =
    "Chart is being processed for saving as bitmap file on disc";
inline constexpr const char *kBitmapFilter = "Bitmap files|*.bmp|";
inline constexpr const char *kBannerBitmapSaved =
    "Saving of bitmap file complete ... please select from the menu or toolbar";
inline constexpr const char *kBitmapProducedBy = "Produced using Kinloft v4.00";
// Why a bitmap cannot be made where the program has no picture to draw on.
inline constexpr const char *kNoChartPicture = "there is no chart picture to save";
inline std::string bitmapTitle(const std::string &name) {
    return "Ancestry chart for ... " + name;
}
inline std::string bitmapDataLine(const std::string &fileName, const std::string &updated) {
    return "Data from file " + fileName + " updated " + updated;
}

} // namespace kinloft
