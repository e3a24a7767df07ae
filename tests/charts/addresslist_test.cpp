// The address list: who qualifies, the lines shown, the text file and the
// printed list frame (headings, page breaks, the footer on the last page).

#include "charts/addresslist.h"

#include "chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/listtexts.h"
#include "support/golden.h"
#include "support/recordingsurface.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addPerson;
using test::RecordingSurface;
using Lines = std::vector<std::string>;

// Shared frame texts: the file name, the file's updated date and today's date. The page test below
// finds the footer by the text built from the first two.
const FrameTexts kTexts{"fam.ged", "01-Mar-24", "05-Sep-26"};

struct Contact {
    const char *forenames;
    const char *surname;
    const char *address;
    const char *phone;
};

// Adds one female person per contact, numbered from 1 in the order given. A single contact is
// therefore individual 1, the number the cases pass in.
Database contacts(std::initializer_list<Contact> people) {
    Database db;
    std::int16_t n = 0;
    for (const Contact &c : people) {
        Individual &ind = addPerson(db, ++n, c.forenames, c.surname, 'F');
        ind.address = c.address;
        ind.phone = c.phone;
    }
    return db;
}

// Each case builds a file holding just that one person, then checks both the lines shown and
// whether the person qualifies.
TEST(AddressList, WhoIsListedAndHow) {
    struct Case {
        Contact person;
        Lines lines; // empty: left out
    };
    // The name cases show the threshold in numbers. Empty forenames with "Lee" give the
    // 4-character name text " Lee", and that person is left out. " Leon" and "Al Li" have 5
    // characters and are listed. "Bo" with no surname is left out.
    const Case cases[] = {
        {{"Ann", "Lee", "12 High Street", "01632 960418"},
         {"Ann Lee [1]   Phone 01632 960418", "     12 High Street"}},
        // A phone of fewer than 3 characters is not shown, but its person is.
        {{"Ann", "Lee", "12 High Street", "12"}, {"Ann Lee [1]", "     12 High Street"}},
        // Address and phone together must be longer than 3 characters.
        {{"Ann", "Lee", "", "123"}, {}},
        {{"Ann", "Lee", "", " 1234 "}, {"Ann Lee [1]   Phone  1234 ", "     "}},
        {{"Ann", "Lee", "12", "34"}, {"Ann Lee [1]", "     12"}},
        // The name text counts the blanks between the two padded fields.
        {{"", "Lee", "12 High Street", ""}, {}},
        {{"", "Leon", "12 High Street", ""}, {" Leon [1]", "     12 High Street"}},
        {{"Al", "Li", "12 High Street", ""}, {"Al Li [1]", "     12 High Street"}},
        {{"Bo", "", "12 High Street", ""}, {}},
        // Line breaks inside a field show as ", " on the one list line.
        {{"Ann", "Lee", "12 High Street\r\nLeeds\nLS1", "0113\r555"},
         {"Ann Lee [1]   Phone 0113, 555", "     12 High Street, Leeds, LS1"}},
    };
    // The scope trace joins surname, address and phone, so a failing case can be told apart from
    // the others.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.person.surname) + "/" + c.person.address + "/" + c.person.phone);
        const Database db = contacts({c.person});
        EXPECT_EQ(addressListLines(db, {1}), c.lines);
        // Qualifying and being listed must agree: a person qualifies exactly when the list gives
        // them lines.
        EXPECT_EQ(qualifiesForAddressList(db.individual(1)), !c.lines.empty());
    }
}

TEST(AddressList, FollowsTheAlphabeticListAndPassesOverNumbersOutsideTheFile) {
    Database db = contacts({{"Ann", "Lees", "1 Ash Row", ""}, {"Bob", "Ash", "2 Elm Row", ""}});
    // A never-written forenames field reads as blank.
    db.individual(1).forenames = std::string(1, '\0') + "Ann";
    // The lines follow the order of the numbers given, not the numbers' own order. 0 and 9 name
    // nobody in the file and add no lines. The NUL-led forenames read as blank, which gives " Lees
    // [1]".
    EXPECT_EQ(addressListLines(db, {2, 0, 9, 1}),
              (Lines{"Bob Ash [2]", "     2 Elm Row", " Lees [1]", "     1 Ash Row"}));
}

TEST(AddressList, TextFileHoldsTheShownLinesExactly) {
    test::ScratchFolder folder;
    test::ScriptedUi ui;
    Database db;
    // The file's updated date feeds the "List produced from File ... updated" footer line of the
    // saved text.
    db.fileUpdatedDate = "01-Mar-24";
    AddressExportRequest request;
    request.listLines = {"Ann Lee [1]   Phone 0113", "     12 High Street"};
    request.currentFileName = "fam.ged";
    request.today = "05-Sep-26";
    std::string banner;
    // The banner is captured so the test can check that the export announced itself before the
    // dialog.
    request.showBanner = [&banner](const std::string &b) { banner = b; };
    // A name with "untitled" is refused; a bare name gets ".txt".
    ui.files = {folder.file("Untitled list"), folder.file("friends")};

    // The first name offered has "untitled" in it and is refused. The second, "friends", is a bare
    // name and is saved as "friends.txt".
    const TextExportOutcome outcome = saveAddressListAsText(db, ui, request);

    EXPECT_EQ(banner, kBannerAddressTextExport);
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.actionBanner, kBannerTextSaved);
    const std::string path = folder.file("friends.txt");
    // Lines end in "\r\n". The text is a heading, the shown lines unchanged, a blank line, then a
    // footer naming the file, its updated date, the saved path and today's date.
    EXPECT_EQ(test::readAll(path), "Address listing for file fam.ged\r\n"
                                   "Ann Lee [1]   Phone 0113\r\n"
                                   "     12 High Street\r\n"
                                   "\r\n"
                                   "List produced from File fam.ged updated 01-Mar-24\r\n"
                                   "This text file, " +
                                       path + ", saved on 05-Sep-26 using Kinloft v4.00\r\n");
    // The first transcript entry is the save dialog, proposing "address.txt". The second is the
    // refusal that names the untitled text.
    ASSERT_GE(ui.transcript.size(), 3u);
    EXPECT_NE(ui.transcript[0].find("address.txt"), std::string::npos) << ui.transcript[0];
    EXPECT_NE(ui.transcript[1].find(kUntitledText), std::string::npos) << ui.transcript[1];
}

TEST(AddressList, CancelledDialogSavesNothingAndSaysSo) {
    test::ScriptedUi ui;
    Database db;
    // A nullopt from the file dialog stands for the user cancelling it.
    ui.files = {std::nullopt};
    // The request is left default: a cancelled dialog must neither write a file nor need any of
    // the request's fields.
    const TextExportOutcome outcome = saveAddressListAsText(db, ui, {});
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.actionBanner, textSavingCancelledBanner(kTextNoFileChosen));
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text,
              "Saving Cancelled ... no file was chosen ...  Your list has NOT been saved to disk");
    EXPECT_EQ(outcome.message->title, "Saving was unsuccessful");
}

// Three people, one of them without contact details, one with an address
// of two lines; colour mode shows which text is in which colour.
TEST(AddressListPrint, RowsInTheirColumnsGolden) {
    // The second person has neither an address nor a phone, so they fail the qualifying test and
    // print no row. The numbers are passed in the order 3, 2, 1.
    Database db = contacts({{"Ann", "Lee", "12 High Street\nLeeds", "0113 555"},
                            {"Bob", "Ash", "", ""},
                            {"Cyd", "Oak", "3 Mill Lane", "77"}});
    Options options = test::defaultOptions();
    options.setNumber(slot::colourMode, 1);
    RecordingSurface surface;
    // An empty optional means the pages printed without failure. The single "end" shows the
    // document was finished exactly once.
    EXPECT_FALSE(printAddressListPages(surface, db, options, {3, 2, 1}, kTexts));
    test::expectGolden("addresslist-rows.txt", surface.text());
    EXPECT_EQ(surface.count("end"), 1u);
}

// The printed lines of one page each, with the colour they were printed in.
struct PrintedLine {
    int page;
    std::string op;
};
// Pages are counted from 1, since the first page may start without a "page " operation. Each later
// "page N" sets the number that the following text and line operations are filed under.
std::vector<PrintedLine> printedLines(const RecordingSurface &surface) {
    std::vector<PrintedLine> out;
    int page = 1;
    for (const std::string &op : surface.operations) {
        if (op.rfind("page ", 0) == 0) page = std::stoi(op.substr(5));
        if (op.rfind("text ", 0) == 0 || op.rfind("line ", 0) == 0) out.push_back({page, op});
    }
    return out;
}

// Thirty listed people on a surface only 30 cells tall, with a half-inch bottom margin, cannot fit
// on one page, so the list must break.
TEST(AddressListPrint, LongListRepeatsTheColumnHeadingsAndEndsWithOneFooter) {
    Database db;
    std::vector<std::int16_t> numbers;
    for (std::int16_t n = 1; n <= 30; ++n) {
        addPerson(db, n, "Person", "Number" + std::to_string(n), 'M').address = "1 Road";
        numbers.push_back(n);
    }
    Options options = test::defaultOptions();
    options.bottomMargin = 0.5f;
    RecordingSurface surface(96, 30);
    EXPECT_FALSE(printAddressListPages(surface, db, options, numbers, kTexts));

    const std::vector<PrintedLine> lines = printedLines(surface);
    int pages = 1;
    int headings = 0;
    int footers = 0;
    for (const PrintedLine &line : lines) {
        pages = std::max(pages, line.page);
        // The column heading row is recognised by its quoted "id no." text.
        if (line.op.find("\"id no.\"") != std::string::npos) {
            ++headings;
            // At the left margin (half an inch) on every page.
            EXPECT_EQ(line.op.rfind("text 6,", 0), 0u) << line.op;
        }
        if (line.op.find("\"File fam.ged updated 01-Mar-24\"") != std::string::npos) {
            ++footers;
            // The footer may appear only on the highest page reached so far, which is the last
            // page once the loop ends.
            EXPECT_EQ(line.page, pages);
        }
    }
    EXPECT_GE(pages, 2);
    EXPECT_EQ(headings, pages);
    EXPECT_EQ(footers, 1);
    EXPECT_EQ(lines.back().page, pages);
    // Every person once, no row below the page's limit.
    EXPECT_EQ(surface.count("text 6,") - static_cast<std::size_t>(headings), 30u);
    test::expectGolden("addresslist-pages.txt", surface.text());
}

TEST(AddressListPrint, APhoneNumberMayReachIntoTheRightMarginButNotOffThePaper) {
    Database db = contacts({{"Ann", "Lee", "1 Ash Row", "01632 960411"},
                            {"Bob", "Ash", "2 Elm Row", "01632 960411 ext 2042"}});
    // The surface is 90 cells wide, and phones are printed from x 75.
    Options options = test::defaultOptions(); // right margin: 6 cells
    RecordingSurface surface(90, 63);
    EXPECT_FALSE(printAddressListPages(surface, db, options, {1, 2}, kTexts));
    const std::string text = surface.text();
    // The shorter phone fits on one line at x 75. The longer one is split: "01632 960411" on one
    // line, then a move back to x 75 and "ext 2042" on the next, rather than running off the
    // paper.
    EXPECT_NE(text.find("line 75,6.2 \"01632 960411\""), std::string::npos) << text;
    EXPECT_NE(text.find("line 75,7.2 \"01632 960411\"\nx 75\nline 75,8.2 \"ext 2042\""),
              std::string::npos)
        << text;
}

TEST(AddressListPrint, AFailingPrinterDiscardsTheDocument) {
    Database db = contacts({{"Ann", "Lee", "12 High Street", ""}});
    RecordingSurface surface;
    // failFrom makes the recording surface report "Printer not ready" partway through the
    // document.
    surface.failFrom = 12;
    Options options = test::defaultOptions();
    const std::optional<Failure> failure = printAddressListPages(surface, db, options, {1}, kTexts);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "Printer not ready");
    // Nothing was delivered and no document is left open: the partly printed document was thrown
    // away.
    EXPECT_TRUE(surface.delivered.empty());
    EXPECT_FALSE(surface.documentOpen());
}

} // namespace
} // namespace kinloft
