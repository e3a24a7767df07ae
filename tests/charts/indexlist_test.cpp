// The index list on paper: its rows, who is left out, dates never written,
// and its pages.

#include "charts/indexlist.h"

#include "chartfamilies.h"
#include "gedcom/gedcomwriter.h"
#include "support/golden.h"
#include "support/recordingsurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addPerson;
using test::RecordingSurface;

// The file name, the day the file was last updated and the day of printing, which the footers
// print as "File fam.ged updated 01-Mar-24" and "Printed on 05-Sep-26".
const FrameTexts kTexts{"fam.ged", "01-Mar-24", "05-Sep-26"};

// A field that was never written: NUL first.
std::string neverWritten() {
    // The text after the NUL lets the tests show that nothing past the first byte is printed or
    // kept once the field is read as unset.
    return std::string(1, '\0') + "junk";
}

// Extends the Smith family with three people whose whole name is two, two and four characters
// long, and gives Bob (5) unset birth and death dates.
Database indexFamily() {
    Database db = test::smithFamily();
    addPerson(db, 9, "", "Li", 'F');             // left out: name of 2 characters
    addPerson(db, 10, "Jo", "", 'M');            // left out
    addPerson(db, 11, "", "Wong", 'F');          // listed: 4 characters
    db.individual(5).birthDate = neverWritten(); // Bob: no dates at all
    db.individual(5).deathDate = neverWritten();
    return db;
}

TEST(IndexListPrint, RowsInTheirColumnsGolden) {
    Database db = indexFamily();
    Options options = test::defaultOptions();
    RecordingSurface surface;
    // The numbers list includes 9 and 10 on purpose, so the golden text and the two counts show
    // that the printer itself drops them.
    EXPECT_FALSE(printIndexListPages(surface, db, options, {4, 5, 1, 9, 10, 11}, kTexts));
    test::expectGolden("indexlist-rows.txt", surface.text());
    EXPECT_EQ(surface.count("text 12,\" 9\""), 0u);
    EXPECT_EQ(surface.count("text 12,\" 10\""), 0u);
}

TEST(IndexListPrint, DatesNeverWrittenPrintEmptyAndStayBlankWithTheSaveUnchanged) {
    Database db = indexFamily();
    GedcomTextRequest request;
    request.fileLine = "FAM.GED";
    request.date = "05-Sep-26";
    request.dateCheck = acceptingDateCheck();
    // A copy taken before printing, so the GEDCOM text after printing can be compared with what
    // the untouched data would save.
    Database before = db;
    const std::string savedBefore = gedcomText(before, request);

    RecordingSurface surface;
    Options options = test::defaultOptions();
    EXPECT_FALSE(printIndexListPages(surface, db, options, {5}, kTexts));

    // Bob's row: number, name, and two empty date columns.
    const std::string text = surface.text();
    // Bob's row: number at x 6, name at x 21, an empty birth column at x 57, and the death column
    // at x 75 printed as an empty line that ends the row.
    EXPECT_NE(text.find("text 6,6.2 \" 5\"\nx 21\ntext 21,6.2 \"Bob Smith\"\nx 57\n"
                        "text 57,6.2 \"\"\nx 75\nline 75,6.2 \"\"\n"),
              std::string::npos)
        << text;
    // Printing writes empty strings back over the NUL-first dates, yet the saved GEDCOM text is
    // the same as before, so the save reads an unset date and an empty one alike.
    EXPECT_EQ(db.individual(5).birthDate.str(), "");
    EXPECT_EQ(db.individual(5).deathDate.str(), "");
    EXPECT_EQ(gedcomText(db, request), savedBefore);
}

TEST(IndexListPrint, ContinuationPagesRepeatTheColumnHeadingsAtTheLeftMargin) {
    Database db;
    std::vector<std::int16_t> numbers;
    // Twenty-four people on a surface only 24 lines high with half-inch margins, so the list must
    // run on over at least one page break.
    for (std::int16_t n = 1; n <= 24; ++n) {
        addPerson(db, n, "Name", "Number" + std::to_string(n), 'M').birthDate = "1900";
        numbers.push_back(n);
    }
    Options options = test::defaultOptions();
    options.leftMargin = 0.5f;
    options.topMargin = 0.5f;
    options.bottomMargin = 0.5f;
    RecordingSurface surface(96, 24);
    EXPECT_FALSE(printIndexListPages(surface, db, options, numbers, kTexts));
    // Each "page " operation starts a further page, so the page count is the break count plus the
    // first page.
    const std::size_t pages = surface.count("page ") + 1;
    EXPECT_GE(pages, 2u);
    // The column headings at the left margin on every page.
    std::size_t headings = 0;
    for (const std::string &op : surface.operations)
        if (op.find("\"id no.\"") != std::string::npos) {
            ++headings;
            EXPECT_EQ(op.rfind("text 6,", 0), 0u) << op;
        }
    // One "id no." heading per page, each at x 6, which is the half-inch left margin at 12 cells
    // an inch.
    EXPECT_EQ(headings, pages);
    // The first and last finds agree, so the "updated" line of the closing footer appears at most
    // once rather than on every page.
    EXPECT_EQ(surface.text().find("File fam.ged updated 01-Mar-24"),
              surface.text().rfind("File fam.ged updated 01-Mar-24"));
    test::expectGolden("indexlist-pages.txt", surface.text());
}

} // namespace
} // namespace kinloft
