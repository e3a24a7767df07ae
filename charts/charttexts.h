#pragma once
// The words of the printouts and of the compact descendants chart: button
// captions, banners, questions and messages, shared by the engine, the
// window and the tests.

#include "core/outcome.h"

#include <cstddef>
#include <string>

namespace kinloft {

// What the footers say after the date.
inline constexpr const char *kProgramSignature = " using Kinloft v4.00";

// The Cancel Print button and its question.
inline constexpr const char *kCancelPrintCaption = "Cancel Print"; // cmdprintcancel
inline constexpr const char *kCancelPrintToolTip = "Cancel current print job";
inline constexpr const char *kCancelPrintTitle = "Confirm Print Cancelling";
inline constexpr const char *kCancelPrintText = "Cancel Printing?";
// Why a printout ends when there is no printer to print on.
inline constexpr const char *kNoPrinter = "no printer is set up";
// The banner after a confirmed Cancel Print.
inline constexpr const char *kBannerPrintCancelled =
    "Printing Cancelled ... please select from the menu or toolbar";

// While the preview of a printout is open.
inline constexpr const char *kBannerPrintPreview =
    "Print preview ... Print sends the pages to the printer, Close throws them away";
// The File menu's check item.
inline constexpr const char *kPrintPreviewCaption = "Print pre&view";

// The chart buttons of the main window.
inline constexpr const char *kCloseChartCaption = "Close Chart";           // Command2
inline constexpr const char *kPrintChartCaption = "Print Chart";           // Command5
inline constexpr const char *kSaveAsTextFileCaption = "Save as Text File"; // Command8
inline constexpr const char *kRefreshDisplayCaption = "Refresh Display";   // Command13
inline constexpr const char *kDescendantsIconToolTip = "Display Compact Descendants Chart for ...";

// Banners of the compact descendants chart.
inline constexpr const char *kBannerShowDescendants =
    "Display of Compact Descendants Chart for ..... (click on name)  ";
inline constexpr const char *kBannerPrintDescendantsClick =
    "Print of Compact Descendants Chart for ..... (click on name)  ";
inline constexpr const char *kBannerPrintDescendantsFor =
    "Print of Compact Descendants Chart for ...";
inline constexpr const char *kBannerPreparingPrint =
    "Data being processed for printing ....... please wait!";
inline constexpr const char *kBannerChartPreparationCancelled =
    "Chart preparation cancelled ... please select from menu or toolbar";
inline constexpr const char *kBannerPrintingComplete =
    "Printing complete .... please select from the menu or toolbar";

// The list-length warning of the printout.
inline constexpr const char *kListLengthTitle = "List length warning!";
// More names than this ask first.
constexpr std::size_t kListLengthLimit = 50;

// The title input box of the printout.
inline constexpr const char *kTitlePrompt = "Enter title for tree";
inline constexpr const char *kTitleCaption = "Tree Title";
inline constexpr const char *kTitleDefaultStart = "Descendants chart for ";

// The screen chart's failure message.
inline constexpr const char *kChartMemoryTitle = "Insufficient Memory";
inline constexpr const char *kChartMemoryText = "Not enough memory to display complete tree!";

// A chart cut short at its line limit (or for want of memory) says so: after
// the failure message on screen, in a message and on paper after a printout.
inline constexpr const char *kChartCutTitle = "Chart cut short";
inline std::string chartCutText(std::size_t lines) {
    return "The chart was cut short: only its first " + std::to_string(lines) +
           " lines are shown.";
}
inline std::string printoutCutText(std::size_t names) {
    return "The chart was cut short: only its first " + std::to_string(names) +
           " names are printed.";
}
inline std::string printedChartCutText(std::size_t entries) {
    return "(The chart was cut short here: it stops after " + std::to_string(entries) +
           " names.)";
}

// The text file export.
inline constexpr const char *kBannerTextExport =
    "Chart is being processed for saving as text file on disc";
inline constexpr const char *kTextFileFilter = "Text files|*.txt|";
inline constexpr const char *kUntitledTitle = "'Untitled' file";
inline constexpr const char *kUntitledText = "Please choose a different name for your file";
inline constexpr const char *kOverwriteTitle = "Overwrite warning";
inline constexpr const char *kOverwriteText = "File already exists, O.K. to overwrite? ";
inline constexpr const char *kBannerTextSaved =
    "Saving of text file complete ... please select from the menu or toolbar";
inline constexpr const char *kTextSaveFailedTitle = "Saving was unsuccessful";
// What a cancelled file dialog reports as its reason.
inline constexpr const char *kTextNoFileChosen = "no file was chosen";

// "Descendants chart for ... " + name + ".  Click on a name or select from menu or toolbar".
inline std::string screenChartBanner(const std::string &name) {
    return "Descendants chart for ... " + name +
           ".  Click on a name or select from menu or toolbar";
}
// "Print of Compact Descendants Chart for ..." + name.
inline std::string printDescendantsBanner(const std::string &name) {
    return kBannerPrintDescendantsFor + name;
}
// "Listing will include about " + n + " names.  OK to continue?".
inline std::string listLengthText(std::size_t names) {
    return "Listing will include about " + std::to_string(names) + " names.  OK to continue?";
}
// "Printing Cancelled " + description + " ... please select from the menu or toolbar".
inline std::string printingCancelledBanner(const std::string &description) {
    return "Printing Cancelled " + description + kMenuOrToolbarTail;
}
// "Processing Cancelled " + description + " ... please select from the menu or toolbar"
// (a failure inside the chart's toolbar icon handlers).
inline std::string processingCancelledBanner(const std::string &description) {
    return "Processing Cancelled " + description + kMenuOrToolbarTail;
}
// "Saving Cancelled " + description + " ... please select from the menu or toolbar".
inline std::string textSavingCancelledBanner(const std::string &description) {
    return "Saving Cancelled " + description + kMenuOrToolbarTail;
}
inline Message textSavingFailedMessage(const std::string &description) {
    return {kTextSaveFailedTitle,
            "Saving Cancelled ... " + description + " ...  Your chart has NOT been saved to disk",
            MessageIcon::warning};
}

} // namespace kinloft
