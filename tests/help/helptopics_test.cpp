// The help text file: how its lines become texts, its refusals, and the
// items and sessions the program ships with.

#include "help/helptopics.h"
#include "help/tutor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

// The expected text shows the parse rules: a "#" line gives nothing, a wrapped line joins the one
// before with a single blank, any run of blank lines becomes one paragraph break, a list line's
// indented follow-on joins its "- " line, trailing blanks go, and a "|" line loses only the bar
// and keeps every inner blank. Lines end in CRLF and the last line of a box has no break.
TEST(HelpTextFile, LinesBecomeParagraphsListLinesAndKeptLines) {
    // The =item fields are form, name, key, quoted caption and an optional control; each =box
    // starts a new box of the item above it.
    const HelpParse parse = parseHelpTexts("# a comment\n"
                                           "=item Form1 mnuone Shift+F5 \"  &One  \" Image16\n"
                                           "=box \"   First   \"\n"
                                           "Two lines\n"
                                           "   make one.\n"
                                           "\n"
                                           "\n"
                                           "A list:\n"
                                           "- first item\n"
                                           "  goes on\n"
                                           "- second item   \n"
                                           "|  a  b   kept\n"
                                           "after kept\n"
                                           "=box \"Second\"\n"
                                           "Last.\n");
    // An empty error string is how the parse reports success, so the texts are only worth checking
    // after it.
    ASSERT_EQ(parse.error, "");
    ASSERT_EQ(parse.texts.items.size(), 1u);
    const HelpItem &item = parse.texts.items[0];
    EXPECT_EQ(item.form, "Form1");
    EXPECT_EQ(item.name, "mnuone");
    EXPECT_EQ(item.key, "Shift+F5");
    // The quotes go but the blanks and the ampersand inside them stay as written.
    EXPECT_EQ(item.caption, "  &One  ");
    // The optional fifth field is a control that shows the same item; helpItem("Image16") later
    // resolves to the options item through it.
    EXPECT_EQ(item.alsoShownBy, "Image16");
    // The second =box closes the first, so "after kept" ends box 0 and "Last." alone fills box 1.
    ASSERT_EQ(item.boxes.size(), 2u);
    EXPECT_EQ(item.boxes[0].caption, "   First   ");
    EXPECT_EQ(item.boxes[0].text, "Two lines make one.\r\n\r\n"
                                  "A list:\r\n"
                                  "- first item goes on\r\n"
                                  "- second item\r\n"
                                  "  a  b   kept\r\n"
                                  "after kept");
    // A one-line box has no line break at all.
    EXPECT_EQ(item.boxes[1].text, "Last.");
}

TEST(HelpTextFile, SessionsKeepNoteAndSteps) {
    // The =session fields are number, menu item, key, caption and the tutor window's caption;
    // =note and each =step open a text of their own.
    const HelpParse parse =
        parseHelpTexts("=session 1 mnuquick1 Ctrl+F1 \"Session &1\" \"Tutor 1\"\n"
                       "=note\nA note.\n"
                       "=step\n1   One\n=step\n2   Two\n");
    ASSERT_EQ(parse.error, "");
    ASSERT_EQ(parse.texts.sessions.size(), 1u);
    const TutorSession &session = parse.texts.sessions[0];
    EXPECT_EQ(session.menuItem, "mnuquick1");
    EXPECT_EQ(session.key, "Ctrl+F1");
    EXPECT_EQ(session.caption, "Session &1");
    EXPECT_EQ(session.tutorCaption, "Tutor 1");
    // The note and the steps are joined by one blank line (CRLF CRLF), and the blanks inside a
    // step, as in "1   One", are kept.
    EXPECT_EQ(tutorText(session), "A note.\r\n\r\n1   One\r\n\r\n2   Two");
    // Without a note the text begins with the first step.
    TutorSession plain = session;
    // Only the note is cleared on the copy; its steps stay the same.
    plain.note.clear();
    EXPECT_EQ(tutorText(plain), "1   One\r\n\r\n2   Two");
}

TEST(HelpTextFile, MalformedFilesAreRefusedWithTheLine) {
    struct Case {
        const char *file;
        const char *error;
    } cases[] = {
        {"stray text\n", "line 1: text outside a box, note or step"},
        {"=item Form1 mnuone F1\n", "line 1: =item FORM NAME KEY \"CAPTION\" [CONTROL]"},
        {"=item Form1 mnuone F1 \"open\n", "line 1: unreadable directive"},
        {"=box \"x\"\ntext\n", "line 1: box outside an item"},
        {"=item Form1 a F1 \"A\"\n=box \"x\" from b\n", "line 2: no earlier item b"},
        {"=item Form1 a F1 \"A\"\n=box \"x\" of a\n", "line 2: =box \"CAPTION\" [from NAME]"},
        {"=item Form1 a F1 \"A\"\n=box \"x\"\nt\n=item Form1 a F2 \"B\"\n",
         "line 4: second item a"},
        {"=item Form1 a F1 \"A\"\n=frame\n", "line 2: unknown directive =frame"},
        {"=session 2 m Ctrl+F2 \"S\" \"T\"\n", "line 1: sessions are numbered from 1 in order"},
        {"=step\n1 x\n", "line 1: =step belongs to a session"},
        {"=item Form1 a F1 \"A\"\n", "a has no box"},
        {"=item Form1 a F1 \"A\"\n=box \"x\"\n\n", "a has an empty box"},
        {"=session 1 m Ctrl+F1 \"S\" \"T\"\n=note\nn\n", "m has no step"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Only the error string is compared; the trace prints the file that failed.
        EXPECT_EQ(parseHelpTexts(c.file).error, c.error);
    }
}

TEST(BuiltInHelp, TheFileReadsWithoutError) {
    // builtInHelpFile() supplies the text that ships with the program, so this catches a broken
    // edit to it.
    EXPECT_EQ(parseHelpTexts(builtInHelpFile()).error, "");
}

// Every item with its window, caption, key and box captions, blanks included.
TEST(BuiltInHelp, EveryItemHasItsCaptionKeyAndBoxes) {
    struct Case {
        const char *form;
        const char *name;
        const char *caption;
        const char *key;
        // Box captions are compared exactly, leading and trailing blanks included, and in the
        // order the boxes are shown.
        std::vector<std::string> boxes;
    } cases[] = {
        {"Form1", "mnuhelpintr", "&Introduction to Help", "F1", {"Introduction to HELP"}},
        {"Form1", "mnuhelpgetstart", "Getting &Started", "F2", {"Getting Started"}},
        {"Form1",
         "mnuhelpnewpaf",
         "Creating a &New Gedcom file",
         "F3",
         {"      Creating a Gedcom file - 1     ", "      Creating a Gedcom file - 2     "}},
        {"Form1",
         "mnuhelphebnam",
         "Religious/&Foreign Name Option",
         "Shift+F3",
         {"The Foreign/Religious Name Facility  -  1",
          "The Foreign/Religious Name Facility  -  2"}},
        {"Form1",
         "mnuhelplink",
         "&Linking people in a Gedcom file",
         "F4",
         {"                        Making family groups  -  1                       ",
          "                        Making family groups  -  2                      "}},
        {"Form1",
         "mnuhelpprint",
         "&Printing/Displaying Trees or Data",
         "F5",
         {"                              Printing and Displaying Data - 1                          "
          " ",
          "                                    Printing and Displaying Data - 2                    "
          "            "}},
        {"Form1",
         "mnuhelptoolbar",
         "Tree and Program &Options",
         "Shift+F5",
         {"Program and Tree Options  -  1", "Program and Tree Options  -  2"}},
        {"Form1",
         "mnuhelpsearch",
         "Searching for Relationships",
         "F6",
         {"           Searching for Relationships between Individuals  -  1            ",
          "           Searching for Relationships between Individuals  -  2          "}},
        {"Form1",
         "mnuhelpload",
         "Loading and Saving &Files",
         "F7",
         {"            Loading and Saving Files  - 1           ",
          "            Loading and Saving Files  - 2           "}},
        {"Form1",
         "mnuhelpdates",
         "&Date Formats",
         "F8",
         {"                    Date Formats for GEDCOM Files                     "}},
        {"Form1", "mnuhelpabout", "About ......", "F12", {"About .... KINLOFT v4.00"}},
        {"Form3",
         "mnuhelp3paf",
         "&Creating a Gedcom file",
         "F1",
         {"Creating a Gedcom file  -  1", "Creating a Gedcom file  -  2"}},
        {"Form3",
         "mnuhelp3paf2",
         "&Linking people in a Gedcom file",
         "F2",
         {"                    Making family groups                    "}},
        {"Form3",
         "mnuhelp3paf3",
         "Displaying/&Entering Family Information",
         "F3",
         {"Displaying a Family Form"}},
        {"Form3",
         "mnuhelp3paf4",
         "&Deleting Individuals from the file",
         "F4",
         {"Deleting Individuals"}},
        {"Form4",
         "mnuhelpfamily2",
         "Completing the &Family Form",
         "F1",
         {"Completing the Family Form"}},
        {"Form5", "mnusettingsmargins", "&Margins", "F1", {"       Setting the Margins     "}},
        {"Form5",
         "mnusettingsfonts",
         "&Fonts and font size",
         "F2",
         {"            Choosing Font Names and Sizes                 "}},
        {"Form9",
         "mnuhelp9paf",
         "&Linking individuals in a Gedcom file",
         "F1",
         {"Making family groups"}},
        {"Form11", "mnudatehelp2", "&Date Format Checking", "F1", {"Date Format Checking"}},
        {"Form14",
         "mnuoptdesc",
         "&Descendant Tree Options",
         "F1",
         {"                   Options for Descendants Trees   -  1               ",
          "                   Options for Descendants Trees   -  2              "}},
        {"Form14",
         "mnuoptanc",
         "&Ancestry Tree Options",
         "F2",
         {"                   Options for Ancestry Trees                "}},
        {"Form15", "mnuhebfont", "&Font Installation", "F1", {"Font Installation"}},
    };
    // The size check means the shipped file holds no item beyond this table.
    EXPECT_EQ(helpTexts().items.size(), std::size(cases));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // helpItem looks an item up by its name and gives null when there is none, so the ASSERT
        // stops before a null is read.
        const HelpItem *item = helpItem(c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->form, c.form);
        EXPECT_EQ(item->caption, c.caption);
        EXPECT_EQ(item->key, c.key);
        std::vector<std::string> captions;
        for (const HelpBox &box : item->boxes)
            captions.push_back(box.caption);
        // Comparing whole vectors checks the number of boxes as well as their order.
        EXPECT_EQ(captions, c.boxes);
    }
    // The toolbar's help icon shows the options item.
    EXPECT_EQ(helpItem("Image16"), helpItem("mnuhelptoolbar"));
    EXPECT_EQ(helpItem("mnuhelpnothing"), nullptr);
    // An unknown name and an empty name both give null, and do not match the first item.
    EXPECT_EQ(helpItem(""), nullptr);
}

TEST(BuiltInHelp, ItemsOfAWindowComeInMenuOrder) {
    std::vector<std::string> names;
    // helpItemsOf gives a window's items in the order the file lists them.
    for (const HelpItem *item : helpItemsOf("Form3"))
        names.push_back(item->name);
    EXPECT_EQ(names, (std::vector<std::string>{"mnuhelp3paf", "mnuhelp3paf2", "mnuhelp3paf3",
                                               "mnuhelp3paf4"}));
    EXPECT_EQ(helpItemsOf("Form14").size(), 2u);
    // A window with no items gives an empty list rather than failing.
    EXPECT_TRUE(helpItemsOf("Form99").empty());
}

TEST(BuiltInHelp, AboutEndsWithItsLastLine) {
    // at(0) throws if the item has no box, so the test fails instead of reading past the end.
    const std::string &text = helpItem("mnuhelpabout")->boxes.at(0).text;
    const std::string last = "Click on OK and then select from the Toolbar or File or Help menus";
    // This check keeps the substr start below from wrapping round when the text is shorter than
    // the line.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_NE(text.find("KINLOFT v4.00"), std::string::npos);
}

TEST(BuiltInHelp, DateCheckShowsTheDateFormatsText) {
    // The date check's help and the Date Formats item must carry identical text.
    EXPECT_EQ(helpItem("mnudatehelp2")->boxes.at(0).text,
              helpItem("mnuhelpdates")->boxes.at(0).text);
}

// Step numbers run on across sessions, so session 2 starts at 9 after session 1's eight steps;
// only session 1 has a note.
TEST(BuiltInHelp, SessionsAreNumberedStepByStep) {
    struct Case {
        int number;
        const char *menuItem;
        const char *caption;
        const char *key;
        const char *tutorCaption;
        int firstStep;
        int lastStep;
        bool note;
    } cases[] = {
        {1, "mnuquick1", "Session &1", "Ctrl+F1",
         "RididUvuvi - Session 1 - Starting Off and Entering Data on Individuals", 1, 8, true},
        {2, "mnuquick2", "Session &2", "Ctrl+F2",
         "RididUvuvi - Session 2 - Linking People into Family Groups", 9, 16, false},
        {3, "mnuquick3", "Session &3", "Ctrl+F3",
         "RididUvuvi - Session 3 - Using the Program's Functions", 17, 25, false},
    };
    EXPECT_EQ(helpTexts().sessions.size(), 3u);
    // tutorSession counts from 1, so with three sessions both 0 and 4 give null.
    EXPECT_EQ(tutorSession(0), nullptr);
    EXPECT_EQ(tutorSession(4), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const TutorSession *session = tutorSession(c.number);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->menuItem, c.menuItem);
        EXPECT_EQ(session->caption, c.caption);
        EXPECT_EQ(session->key, c.key);
        EXPECT_EQ(session->tutorCaption, c.tutorCaption);
        EXPECT_EQ(!session->note.empty(), c.note);
        // For session 3 that is 25 - 17 + 1 = 9 steps.
        ASSERT_EQ(static_cast<int>(session->steps.size()), c.lastStep - c.firstStep + 1);
        for (int n = c.firstStep; n <= c.lastStep; ++n) {
            const std::string number = std::to_string(n);
            // Step n is at index n - firstStep, so step 17 is index 0 of session 3.
            const std::string &step = session->steps[static_cast<std::size_t>(n - c.firstStep)];
            // Comparing the number plus a blank keeps "1 " from matching a step that begins "10".
            EXPECT_EQ(step.substr(0, number.size() + 1), number + " ") << step;
        }
    }
}

// tutorLayout takes width, height, text height and button height. The expected values fit: text
// box at 0.05 of the width (20), 0.93 of it wide (372), and as tall as the height minus two button
// and two text heights (300 - 40 - 20 = 240); button at 0.4 of the width (160) and 1.5 button plus
// two text heights above the bottom (300 - 30 - 20 = 250).
TEST(TutorWindow, LayoutFollowsTheSizeAndKeepsItsMinimum) {
    // Text height 10, button height 20.
    TutorLayout layout = tutorLayout(400, 300, 10, 20);
    EXPECT_EQ(layout.width, 400);
    EXPECT_EQ(layout.height, 300);
    EXPECT_EQ(layout.text, (TutorRect{20, 0, 372, 300 - 40 - 20}));
    EXPECT_EQ(layout.buttonX, 160);
    EXPECT_EQ(layout.buttonY, 300 - 30 - 20);

    // Never below six text heights either way; the text box never negative.
    layout = tutorLayout(30, 20, 10, 10);
    EXPECT_EQ(layout.width, 60);
    EXPECT_EQ(layout.height, 60);
    EXPECT_EQ(layout.text.height, 60 - 20 - 20);
    EXPECT_EQ(layout.buttonY, 60 - 15 - 20);
    // With 40-high buttons, 60 - 80 - 20 would be negative, so the height stops at 0.
    EXPECT_EQ(tutorLayout(60, 60, 10, 40).text.height, 0);
}

TEST(TutorWindow, MovesBesideWhatIsShown) {
    const TutorRect tutor{5, 500, 250, 250};
    const TutorRect form{700, 80, 300, 400};
    // tutorMoved takes the move, the tutor's rectangle, the main window's width and the form's
    // rectangle; each move keeps the tutor's top and height, and none returns the rectangle as it
    // was.
    EXPECT_EQ(tutorMoved(TutorMove::none, tutor, 1000, form), tutor);
    // A list: the right edge at 0.9 of the main window.
    EXPECT_EQ(tutorMoved(TutorMove::besideList, tutor, 1000, form),
              (TutorRect{650, 500, 250, 250}));
    // The Individual Form: all the room to its left.
    EXPECT_EQ(tutorMoved(TutorMove::besideIndividualForm, tutor, 1000, form),
              (TutorRect{0, 500, 700, 250}));
    // The Family Form: from its right edge to the main window's.
    EXPECT_EQ(tutorMoved(TutorMove::besideFamilyForm, tutor, 1200, form),
              (TutorRect{1000, 500, 200, 250}));
}

} // namespace
} // namespace kinloft
