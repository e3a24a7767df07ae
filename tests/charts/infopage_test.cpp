// The information page: the individual's section, the parents, the
// partnerships with their children, notes that wrap, fonts, pages.

#include "charts/infopage.h"

#include "chartfamilies.h"
#include "charts/listtexts.h"
#include "support/golden.h"
#include "support/recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using test::RecordingSurface;
using Lines = std::vector<std::string>;

// The same frame texts as the other chart tests, so the footers read "File fam.ged ...".
const FrameTexts kTexts{"fam.ged", "01-Mar-24", "05-Sep-26"};

// A note far longer than one line, so it must wrap; its words are separated by single blanks,
// which the wrap test relies on when rejoining them.
const char *const kLongNote =
    "Kept the ferry at Carrick Bay for thirty years and rowed the doctor across in the great "
    "storm of 1953, when the bridge was down for a month; later ran the post office with her "
    "sister and wrote a short history of the harbour that the parish still sells at the door.";

// What was printed, one entry per text operation: its x, y and text.
struct Piece {
    // Position in the surface's cells, parsed from the operation text.
    double x = 0;
    double y = 0;
    std::string text;
    // Starts at 1 because operations before the first "page N" belong to the first page.
    int page = 1;
};
std::vector<Piece> pieces(const RecordingSurface &surface) {
    std::vector<Piece> out;
    int page = 1;
    for (const std::string &op : surface.operations) {
        // A "page N" operation sets the page for every piece that follows it.
        if (op.rfind("page ", 0) == 0) page = std::stoi(op.substr(5));
        // Font, size, colour and position operations carry no printed text and are skipped.
        if (op.rfind("text ", 0) != 0 && op.rfind("line ", 0) != 0) continue;
        const std::size_t comma = op.find(',');
        const std::size_t quote = op.find('"');
        Piece p;
        p.x = std::stod(op.substr(5, comma - 5));
        p.y = std::stod(op.substr(comma + 1, quote - comma - 2));
        p.text = op.substr(quote + 1, op.size() - quote - 2);
        p.page = page;
        out.push_back(p);
    }
    return out;
}
// Matches the first piece that contains the text anywhere, not only an equal one, and gives null
// when none does.
const Piece *find(const std::vector<Piece> &all, const std::string &text) {
    const auto at = std::find_if(all.begin(), all.end(), [&](const Piece &p) {
        return p.text.find(text) != std::string::npos;
    });
    return at == all.end() ? nullptr : &*at;
}

std::string print(const Database &source, std::int16_t n, Options options = test::defaultOptions(),
                  RecordingSurface surface = RecordingSurface()) {
    // Printing can change the database it is given (unset dates are blanked), so each call works
    // on a copy and the caller's family stays as built.
    Database db = source;
    EXPECT_FALSE(printInformationPage(surface, db, options, n, kTexts));
    return surface.text();
}

// Ann (10), with parents, an alias, a religious name, two marriages
// (children in the first, none in the second) and a long hidden note.
Database annsFamily() {
    Database db;
    addPerson(db, 1, "Tom", "Hale", 'M').birthDate = "1880";
    addPerson(db, 2, "Rose", "Hale", 'F').deathDate = "1950";
    Individual &ann = addPerson(db, 10, "Ann Mary", "Hale", 'F');
    ann.alias = "Nan";
    ann.foreignName = "Chana";
    ann.occupation = "Ferry keeper";
    ann.address = "The Ferry House\nCarrick Bay";
    ann.phone = "01632 960245";
    ann.birthDate = "3 Mar 1910";
    ann.birthPlace = "Carrick Bay";
    ann.birthSource = "Parish register";
    ann.deathDate = "1990";
    ann.burialPlace = "St Mary's";
    ann.treeNote = "Ferry keeper";
    ann.hiddenNote = kLongNote;
    addPerson(db, 11, "Jack", "Oakes", 'M').treeNote = "Lost at sea";
    addPerson(db, 12, "Will", "Dunn", 'M').alias = "Billy";
    addPerson(db, 13, "Ivy", "Oakes", 'F').birthDate = "1935";
    addPerson(db, 14, "Ned", "Oakes", 'M');
    // Families as (number, husband, wife, children): Tom and Rose are Ann's parents, Jack and Ann
    // have Ivy and Ned, and Will and Ann have no children.
    addFamily(db, 1, 1, 2, {10});
    Family &first = addFamily(db, 2, 11, 10, {13, 14});
    first.marriageDate = "1933";
    first.marriagePlace = "Carrick Bay";
    first.marriageSource = "Certificate";
    first.familyNotes = "Banns read";
    addFamily(db, 3, 12, 10).marriageDate = "1960";
    db.fileUpdatedDate = "01-Mar-24";
    return db;
}

TEST(InfoPage, TwoMarriagesGolden) {
    Options options = test::defaultOptions();
    // Colour mode 1 adds colour operations to the golden text, and religious-name mode 1 prints
    // the religious names without any font change.
    options.setNumber(slot::colourMode, 1);
    options.setNumber(slot::foreignNameMode, 1);
    test::expectGolden("infopage-two-marriages.txt", print(annsFamily(), 10, options));
}

TEST(InfoPage, WithoutParentsOrPartnersTheFooterFollowsTheParents) {
    Database db;
    addPerson(db, 1, "Lone", "Wolf", 'M');
    RecordingSurface surface;
    Options options = test::defaultOptions();
    EXPECT_FALSE(printInformationPage(surface, db, options, 1, kTexts));
    const std::vector<Piece> all = pieces(surface);
    const Piece *parents = find(all, "Parents:");
    const Piece *father = find(all, "Father");
    const Piece *mother = find(all, "Mother");
    ASSERT_TRUE(parents && father && mother);
    // Father's label sits on the "Parents:" line and Mother's one line below it at the same x.
    EXPECT_EQ(father->y, parents->y);
    EXPECT_EQ(mother->y, father->y + 1);
    EXPECT_EQ(mother->x, father->x);
    EXPECT_EQ(find(all, "Partners & Children"), nullptr);
    // Nothing after "Mother" but the footer.
    const auto at =
        std::find_if(all.begin(), all.end(), [](const Piece &p) { return p.text == "Mother"; });
    ASSERT_NE(at + 1, all.end());
    // An empty line operation closes Mother's line, and the closing footer follows straight after
    // it.
    EXPECT_EQ((at + 1)->text, ""); // the line ends
    EXPECT_EQ((at + 2)->text, "File fam.ged updated 01-Mar-24");
    test::expectGolden("infopage-alone.txt", surface.text());
}

TEST(InfoPage, ThePartnerIsTheOtherSpouseAndAMissingOneIsSaidSo) {
    struct Case {
        char sex;
        std::int16_t husband, wife;
        const char *partnerLine;
    };
    // Lower-case 'm' counts as male, while 'F' and 'U' both put Pat in the wife's place; a husband
    // of 0 in the last case leaves Pat with no partner.
    const Case cases[] = {
        {'M', 1, 2, "Eve Bell [2]    "},  {'m', 1, 2, "Eve Bell [2]    "},
        {'F', 1, 2, "Adam Bell [1]    "}, {'U', 1, 2, "Adam Bell [1]    "},
        {'M', 1, 0, kPartnerNotRecorded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.sex) + " " + c.partnerLine);
        Database db;
        addPerson(db, 1, "Adam", "Bell", 'M');
        addPerson(db, 2, "Eve", "Bell", 'F');
        addPerson(db, 3, "Pat", "Bell", c.sex);
        // The family is made for Adam and Eve, then Pat replaces the spouse of its own side, so
        // the partner printed must be the spouse still in the family.
        Family &f = addFamily(db, 1, c.husband, c.wife);
        // Pat takes the place of the partner of its own sex.
        if (c.sex == 'M' || c.sex == 'm')
            f.husband = 3;
        else
            f.wife = 3;
        // Pat is linked to family 1 by hand, with the family number stored at index 1 of the
        // spouse list.
        db.individual(3).marriageCount = 1;
        db.individual(3).spouseFamilies[1] = 1;
        RecordingSurface surface;
        Options options = test::defaultOptions();
        EXPECT_FALSE(printInformationPage(surface, db, options, 3, kTexts));
        const std::vector<Piece> all = pieces(surface);
        const Piece *partner = find(all, "partner 1  ");
        const Piece *name = find(all, c.partnerLine);
        ASSERT_TRUE(partner && name);
        EXPECT_EQ(name->y, partner->y);
        EXPECT_EQ(name->x, 29); // tab column L + 24, L half an inch
    }
}

TEST(InfoPage, APartnershipWithoutChildrenEndsWithTwoEmptyLines) {
    Database db;
    addPerson(db, 1, "Adam", "Bell", 'M');
    addPerson(db, 2, "Eve", "Bell", 'F');
    addFamily(db, 1, 1, 2);
    RecordingSurface surface;
    Options options = test::defaultOptions();
    EXPECT_FALSE(printInformationPage(surface, db, options, 1, kTexts));
    const std::vector<Piece> all = pieces(surface);
    const auto notes =
        std::find_if(all.begin(), all.end(), [](const Piece &p) { return p.text == "notes "; });
    ASSERT_NE(notes, all.end());
    // "notes " ends its line, then two empty lines, then the footer.
    ASSERT_GE(all.end() - notes, 5);
    // The first empty piece ends the "notes " line; the next two are the empty lines, and the
    // third lies two lines below "notes ", so each of them moves down one line.
    EXPECT_EQ((notes + 1)->text, "");
    EXPECT_EQ((notes + 2)->text, "");
    EXPECT_EQ((notes + 3)->text, "");
    EXPECT_EQ((notes + 3)->y, notes->y + 2);
    EXPECT_EQ((notes + 4)->text.rfind("File ", 0), 0u);
}

TEST(InfoPage, ReligiousNamesByTheOption) {
    struct Case {
        int mode;
        const char *fontOption; // slot 91
        Lines fonts;            // font changes recorded, in order
        bool ownName;
        bool relativesName;
    };
    // Mode 0 hides all religious names; mode 1 shows them in the font in use; mode 2 prints the
    // own name in the option's font and a relative's in "alefbet", returning to Courier New after
    // each; mode 3 prints only the own name, in the option's font.
    const Case cases[] = {
        {0, "", {}, false, false},
        {1, "", {}, true, true},
        {2,
         "Hebrew Sans",
         {"font \"Hebrew Sans\"", "font \"Courier New\"", "font \"alefbet\"",
          "font \"Courier New\""},
         true,
         true},
        {3, "Other Font", {"font \"Other Font\"", "font \"Courier New\""}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        Database db;
        addPerson(db, 1, "Abe", "Katz", 'M').foreignName = "Avraham";
        addPerson(db, 2, "Sara", "Katz", 'F').foreignName = "Sarah";
        addFamily(db, 1, 1, 2);
        Options options = test::defaultOptions();
        options.setNumber(slot::foreignNameMode, c.mode);
        options.setText(slot::foreignFontName, c.fontOption);
        RecordingSurface surface;
        EXPECT_FALSE(printInformationPage(surface, db, options, 1, kTexts));
        Lines fonts;
        for (const std::string &op : surface.operations)
            if (op.rfind("font ", 0) == 0) fonts.push_back(op);
        EXPECT_EQ(fonts, c.fonts);
        const std::vector<Piece> all = pieces(surface);
        EXPECT_EQ(find(all, "Religious/Foreign Name  ") != nullptr, c.ownName);
        EXPECT_EQ(find(all, "Avraham") != nullptr, c.ownName);
        EXPECT_EQ(find(all, "Sarah") != nullptr, c.relativesName);
    }
}

TEST(InfoPage, ARefusedFontLeavesTheNameInTheFontInUse) {
    Database db;
    addPerson(db, 1, "Abe", "Katz", 'M').foreignName = "Avraham";
    Options options = test::defaultOptions();
    options.setNumber(slot::foreignNameMode, 3);
    options.setText(slot::foreignFontName, "Missing Font");
    RecordingSurface surface;
    // The surface turns this font down, so the page must go on printing in the font already set.
    surface.refusedFonts = {"Missing Font"};
    EXPECT_FALSE(printInformationPage(surface, db, options, 1, kTexts));
    EXPECT_EQ(surface.count("font \"Missing Font\" refused"), 1u);
    // No switch back to Courier New follows a refused font, the name is still printed, and the
    // document is ended only once.
    EXPECT_EQ(surface.count("font \"Courier New\""), 0u);
    EXPECT_NE(surface.text().find("\"Avraham\""), std::string::npos);
    EXPECT_EQ(surface.count("end"), 1u);
}

TEST(InfoPage, ALongPartnerNoteWrapsAtBlanksOntoANewPageAtItsColumn) {
    Database db;
    addPerson(db, 1, "Adam", "Bell", 'M');
    addPerson(db, 2, "Eve", "Bell", 'F').hiddenNote = kLongNote;
    addFamily(db, 1, 1, 2);
    Options options = test::defaultOptions();
    // A page 42 lines high, so the long note of Eve in the partnership runs past the foot of the
    // first page.
    RecordingSurface surface(96, 42);
    EXPECT_FALSE(printInformationPage(surface, db, options, 1, kTexts));
    EXPECT_EQ(surface.count("page "), 1u);
    const std::vector<Piece> all = pieces(surface);
    // The note follows the "notes " label of the partnership.
    auto at =
        std::find_if(all.begin(), all.end(), [](const Piece &p) { return p.text == "notes "; });
    ASSERT_NE(at, all.end());
    std::string note;
    int pagesOfNote = 0;
    int lastPage = 0;
    // The note's pieces run from after the "notes " label to the closing footer; empty pieces only
    // end lines and are skipped.
    for (++at; at != all.end() && at->text.rfind("File ", 0) != 0; ++at) {
        const Piece &p = *at;
        if (p.text.empty()) continue;
        EXPECT_EQ(p.x, 29) << p.text;                   // tab column L + 24
        // At 10 points each character takes one cell, so x plus the length must stay within 90,
        // the 96-cell page less a half-inch right margin of 6.
        EXPECT_LE(p.x + p.text.size(), 90.0) << p.text; // inside the right margin
        EXPECT_NE(p.text.back(), ' ');
        if (p.page != lastPage) ++pagesOfNote;
        lastPage = p.page;
        // The pieces are rejoined with single blanks; equality with the note shows every break
        // fell on a blank, which was dropped, and no word was cut.
        note += (note.empty() ? "" : " ") + p.text;
    }
    EXPECT_EQ(note, kLongNote); // broken only at blanks, no word split
    EXPECT_EQ(pagesOfNote, 2);
    // The note goes on at the top of the next page.
    const auto second =
        std::find_if(all.begin(), all.end(), [](const Piece &p) { return p.page == 2; });
    ASSERT_NE(second, all.end());
    EXPECT_EQ(second->y, 2); // two lines below the top margin
}

TEST(InfoPage, UnsetDatesPrintEmptyAndBirthAndDeathAreBlankedAfterwards) {
    Database db;
    Individual &ind = addPerson(db, 1, "Adam", "Bell", 'M');
    // A NUL first byte marks each of the three dates as unset.
    ind.birthDate = std::string(1, '\0') + "x";
    addPerson(db, 2, "Eve", "Bell", 'F').deathDate = std::string(1, '\0') + "x";
    addFamily(db, 1, 1, 2).marriageDate = std::string(1, '\0') + "x";
    Options options = test::defaultOptions();
    RecordingSurface surface;
    EXPECT_FALSE(printInformationPage(surface, db, options, 1, kTexts));
    // No NUL byte from the unset dates reaches the printed output.
    EXPECT_EQ(surface.text().find('\0'), std::string::npos);
    EXPECT_NE(surface.text().find("\"Eve Bell [2]    \""), std::string::npos);
    const std::vector<Piece> all = pieces(surface);
    const auto born =
        std::find_if(all.begin(), all.end(), [](const Piece &p) { return p.text == "Born"; });
    ASSERT_NE(born, all.end());
    // The unset birth date prints as an empty piece on the same line as its "Born" label.
    EXPECT_EQ((born + 1)->text, "");
    EXPECT_EQ((born + 1)->y, born->y);
    // After printing, the birth and death dates in the database given are empty strings.
    EXPECT_EQ(db.individual(1).birthDate.str(), "");
    EXPECT_EQ(db.individual(2).deathDate.str(), "");
    // The marriage date keeps its record, which a save reads as it always has.
    EXPECT_EQ(db.family(1).marriageDate.str()[0], '\0');
}

} // namespace
} // namespace kinloft
