#pragma once
// The page setup dialog (Form5) as plain state: the four margins, the font
// of charts, trees and lists, the title and main sizes and the colours of
// printouts, with a live sample of the two fonts and the estimate of how
// many names of a printed family tree fit across the page. The window
// copies its controls to and from this state and forwards their events;
// O.K. checks the boxes and stores the values in the options.

#include "charts/pagesurface.h"
#include "charts/typednumber.h"
#include "core/options.h"
#include "core/userport.h"

#include <array>
#include <string>
#include <vector>

namespace kinloft {

inline constexpr const char *kPageSetupCaption =
    "Page Setup  -  Set Margins and Font for the Printed Output";
inline constexpr const char *kScreenFontTitle = "Screen font not available";
inline constexpr const char *kScreenFontTail = " font cannot be used for screen displays";
inline constexpr const char *kMarginsTooWideTitle = "Margins too wide";
// The banner after O.K.
inline constexpr const char *kBannerAfterPageSetup =
    "Please click on a name or choose from the menu or toolbar";

// The colour of square `number` (0..6) in the dialog; black for any other.
Rgb squareColour(int number);

// The margin boxes Text1..Text4.
enum MarginBox { leftMarginBox = 0, topMarginBox = 1, rightMarginBox = 2, bottomMarginBox = 3 };

// The preset margin buttons: single sheet Command5, Command6, Command3 and
// continuous form Command8, Command7, Command4.
enum class MarginPreset { sheetZero, sheetHalfInch, sheetEightTenths, formZero, formHalfInch,
                          formEightTenths };

// The rows of colour squares: lbltitle, lblmain, lblhigh.
enum ColourRow { titleRow = 0, mainRow = 1, highlightRow = 2 };

// A sample label (Label7, Label8): its font, size and colour.
struct FontSample {
    std::string fontName;
    double size = 0;
    Rgb colour;
};

class PageSetupForm {
public:
    // Opens on the options and the printer's current font; `printer`
    // measures the estimate and the page (none: neither is done).
    PageSetupForm(const Options &options, const std::string &printerFontName,
                  PageSurface *printer);

    // The controls.
    std::array<std::string, 4> margins;  // Text1 left, Text2 top, Text3 right, Text4 bottom
    std::vector<std::string> fonts;      // List1, sorted; the window fills it
    int selectedFont = -1;               // the entry chosen in List1, -1 none
    std::string currentFont;             // Label13
    std::string titleSize;               // Text5
    std::string mainSize;                // Text6
    bool colours = false;                // "Colours" (Option2) chosen, else "All Black"
    std::array<int, 3> squares{};        // the enlarged square of each row, -1 none
    std::array<Rgb, 3> rowColours{};     // Label14, Label15, Label16
    FontSample titleSample;              // Label7 "Tree Title"
    FontSample mainSample;               // Label8 "Family Member Names"
    std::string estimate;                // Label17

    // The window's font list, sorted.
    void setFonts(std::vector<std::string> names);

    void preset(MarginPreset preset);
    // Typing in a margin box; the left and right boxes recompute the estimate.
    void typeMargin(MarginBox box, const std::string &text);
    void typeTitleSize(const std::string &text);
    void typeMainSize(const std::string &text);
    // Leaving Text5 (12..32) and Text6 (8..20).
    void leaveTitleSize();
    void leaveMainSize();
    // UpDown1 (steps of 2, up below 32, down above 16) and UpDown2 (steps
    // of 1, 8..20).
    void titleSizeUp();
    void titleSizeDown();
    void mainSizeUp();
    void mainSizeDown();
    // A font chosen in List1; `screenCanShow` false tells that the screen
    // cannot show it.
    void chooseFont(int index, bool screenCanShow, Prompter &ui);
    void chooseAllBlack();
    void chooseColours();
    void clickSquare(ColourRow row, int number);
    // Label17 again; a failure to measure leaves it as it was.
    void recompute();

    // O.K.: leaves the size boxes, then refuses a box that does not hold a
    // number and margins that leave no room on the paper, each with a
    // message (false; the dialog stays open with `refusedBox` to take the
    // focus: "Text1".."Text6").
    bool confirm(Prompter &ui);
    std::string refusedBox;

    // Stores the values in the options and their working copies; the font
    // chosen is given to the printer through `host`, and slot 5 takes the
    // printer's name for it. True when the font changed.
    bool store(Options &options, OptionsHost &host) const;

private:
    void paintSamples();
    bool refuse(Prompter &ui, const std::string &box, const Message &message);

    Options m_options; // the options as opened: the tree options the estimate reads
    PageSurface *m_printer;
};

} // namespace kinloft
