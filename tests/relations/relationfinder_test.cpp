/*
 * Tests the relation finder against hand-built databases. Each case picks two persons, runs one
 * search, and compares the returned messages (rendered as readable lines) and the final banner
 * with the expected ones. The cases cover duplicate picks, immediate family, direct lines, common
 * ancestors, links by marriage, two marriages and no link. They also cover the ten-generation
 * reach of each kind of link, links the database holds inconsistently, and the other fields of a
 * result. The last two tests check the Ahnentafel ancestor table and the phrase tables that the
 * messages are built from.
 */
#include "relations/relationfinder.h"

#include "core/dump.h"
#include "relations/relationwords.h"
#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {

namespace {

using test::addFamily;
using test::addPerson;

// Expected texts put this separator after each sentence of a multi-line message, so they stay
// right whatever characters it holds.
const std::string BR = kRelationLineBreak;

// Shorthand for an expected message with the information icon; warnings are written out in full.
Message info(const char *title, const std::string &text) {
    return {title, text, MessageIcon::information};
}

// Three generations below Adam and Eve Top, with in-laws, second marriages,
// a half-sister, a step-brother and first cousins who married each other
// (so that their daughter Opal has Adam at two positions). Lee's sex is
// blank and Ura's "U".
enum : std::int16_t {
    // Person numbers 1 to 29, in the order of the rows of topFamily's table, so each name is both
    // its row index and the number passed to addPerson.
    Adam = 1,
    Eve,
    Bob,
    Cora,
    Dan,
    Fred,
    Lee,
    Kim,
    Gail,
    Hugo,
    Jack,
    Ned,
    Opal,
    Wanda,
    Xena,
    Vic,
    Una,
    Sue,
    Ola,
    Zed,
    Yul,
    Quin,
    Vera,
    Walt,
    Ulf,
    Ura,
    Abe,
    Rex,
    Ann
};

// Builds the shared database: persons numbered as in the enum, then families 1 to 13, each given
// as number, husband, wife and children. Bob has two wives, Wanda then Xena, and each of them has
// another husband (Quin, Yul). Ned and Gail are grandchildren of Adam through Dan and Cora, and
// they are Opal's parents.
Database topFamily() {
    Database db;
    struct Person {
        const char *forenames;
        const char *surname;
        char sex;
    };
    // Row 0 is a blank filler so that people[n] is the row of person n; the loop reads rows 1 to
    // Ann only.
    const Person people[] = {
        {"", "", ' '},         {"Adam", "Top", 'M'},  {"Eve", "Top", 'F'},   {"Bob", "Top", 'M'},
        {"Cora", "Top", 'F'},  {"Dan", "Top", 'M'},   {"Fred", "Top", 'M'},  {"Lee", "Top", ' '},
        {"Kim", "Top", 'F'},   {"Gail", "Vine", 'F'}, {"Hugo", "Top", 'M'},  {"Jack", "Top", 'M'},
        {"Ned", "Top", 'M'},   {"Opal", "Top", 'F'},  {"Wanda", "Wed", 'F'}, {"Xena", "Xin", 'F'},
        {"Vic", "Vine", 'M'},  {"Una", "Ure", 'F'},   {"Sue", "Sun", 'F'},   {"Ola", "Oak", 'F'},
        {"Zed", "Zen", 'M'},   {"Yul", "Zen", 'M'},   {"Quin", "Que", 'M'},  {"Vera", "Ure", 'F'},
        {"Walt", "Wolf", 'M'}, {"Ulf", "Ure", 'M'},   {"Ura", "Ure", 'U'},   {"Abe", "Ash", 'M'},
        {"Rex", "Solo", 'M'},  {"Ann", "Alone", 'F'},
    };
    for (std::int16_t n = 1; n <= Ann; ++n)
        addPerson(db, n, people[n].forenames, people[n].surname, people[n].sex);
    // Bob appears as husband in families 2 and 3, which gives him two marriages; the stepfather
    // and half-sibling cases rely on the second.
    addFamily(db, 1, Adam, Eve, {Bob, Cora, Dan});
    addFamily(db, 2, Bob, Wanda, {Fred, Lee});
    addFamily(db, 3, Bob, Xena, {Kim});
    addFamily(db, 4, Vic, Cora, {Gail});
    addFamily(db, 5, Fred, Una, {Hugo});
    addFamily(db, 6, Hugo, Sue, {Jack});
    addFamily(db, 7, Dan, Ola, {Ned});
    addFamily(db, 8, Ned, Gail, {Opal});
    addFamily(db, 9, Yul, Xena, {Zed});
    addFamily(db, 10, Quin, Wanda);
    addFamily(db, 11, Ulf, Ura, {Una, Vera});
    addFamily(db, 12, Walt, Vera);
    addFamily(db, 13, Abe, Kim);
    return db;
}

// One search: a label for failure traces, the two picks in order, the whole expected message list,
// and the final banner.
struct Case {
    const char *what;
    std::int16_t a;
    std::int16_t b;
    std::vector<Message> messages;
    const char *banner;
};

// Messages as readable lines: title, text with its line breaks escaped, icon.
std::vector<std::string> shown(const std::vector<Message> &messages) {
    std::vector<std::string> lines;
    for (const Message &message : messages) {
        std::string text;
        // Line breaks are escaped so that a mismatch prints each message on one line and shows
        // where every break falls.
        for (char c : message.text)
            text += c == '\n'   ? std::string("\\n")
                    : c == '\r' ? std::string("\\r")
                                : std::string(1, c);
        // Any icon other than information prints as warning.
        lines.push_back(message.title + " | " + text + " | " +
                        (message.icon == MessageIcon::information ? "information" : "warning"));
    }
    return lines;
}

void expectCases(const Database &db, const std::vector<Case> &cases) {
    // One finder serves every case, so each case after the first also runs on a finder that has
    // already searched.
    RelationFinder finder;
    for (const Case &c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.what);
        const RelationResult result = finder.search(db, c.a, c.b);
        // Messages are compared as rendered lines, so a mismatch lists titles, texts and icons
        // side by side.
        EXPECT_EQ(shown(result.messages), shown(c.messages));
        EXPECT_EQ(result.banner, c.banner);
    }
}

// The early outcomes: a duplicate pick, siblings, parent and child either way round, a direct
// line, a marriage, step-siblings and no link. Their banners differ in wording from those of the
// deeper searches, and the cases pin each form exactly.
TEST(RelationFinder, ImmediateFamilyAndDirectLines) {
    // Worked through the tables: Adam sits at position 4 of Fred's ancestor table (Bob 2, Adam 4),
    // generation 2, giving grandparent whichever person is picked first. Opal has Adam at 8 (Ned
    // 2, Dan 4) and at 14 (Gail 3, Cora 7); the lowest, 8, is generation 3, hence
    // great-grandparent. Fred and Zed share no parent, but Fred's father Bob married Zed's mother
    // Xena.
    const std::vector<Case> cases = {
        {"duplicate pick",
         Fred,
         Fred,
         {{"Duplicate selection",
           "The same person has been selected twice!  The search is cancelled",
           MessageIcon::warning}},
         "Search cancelled - please click on a name or select from the menu or toolbar"},
        {"siblings",
         Bob,
         Cora,
         {info("Selections are siblings", "Bob Top and Cora Top are siblings.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"second is the parent",
         Bob,
         Adam,
         {info("Selections are immediate family", "Adam Top and Bob Top are father and son.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"first is the parent",
         Eve,
         Cora,
         {info("Selections are immediate family", "Eve Top and Cora Top are mother and daughter.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"blank sex takes the female word",
         Bob,
         Lee,
         {info("Selections are immediate family", "Bob Top and Lee Top are father and daughter.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"sex U takes the female word",
         Una,
         Ura,
         {info("Selections are immediate family", "Ura Ure and Una Ure are mother and daughter.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"grandfather picked second",
         Fred,
         Adam,
         {info("Direct ancestor", "Adam Top and Fred Top are grandparent and grandchild" + BR)},
         "Search complete - please click on a name or select from menu or toolbar"},
        {"grandfather picked first",
         Adam,
         Fred,
         {info("Direct ancestor", "Adam Top and Fred Top are grandparent and grandchild" + BR)},
         "Search complete - please click on a name or select from menu or toolbar"},
        {"pedigree collapse takes the lowest position",
         Opal,
         Adam,
         {info("Direct ancestor",
               "Adam Top and Opal Top are great-grandparent and great-grandchild" + BR)},
         "Search complete - please click on a name or select from menu or toolbar"},
        {"married",
         Hugo,
         Sue,
         {info("Selections are married/partners", "Hugo Top and Sue Sun are married/partners.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"step-siblings",
         Fred,
         Zed,
         {info("Parents of Selections are married/partners",
               "Fred Top and Zed Zen are step-siblings.")},
         "Search completed - please click on a name or select from the menu or toolbar"},
        {"no parents, no marriages",
         Rex,
         Ann,
         {{"No link found", "No link found after searching up to 10 generations",
           MessageIcon::warning}},
         "Search completed - please click on a name or select from menu or toolbar"},
    };
    expectCases(topFamily(), cases);
}

// The generation of the shared ancestor in each person's table sets the words. Fred has Adam at 4,
// and Gail has him at 6 (Vic 2, Cora 3, Adam 6); both are generation 2, so first cousins. Jack has
// Adam at 16, generation 4, against Opal's 8, generation 3, so second cousins once removed. The
// person named first in the message is not always the first pick.
TEST(RelationFinder, CommonAncestors) {
    const char *banner = "Search complete - please click on a name or select from menu or toolbar";
    // Ned and Gail share Adam and are also husband and wife in family 8, so the marriage comes as
    // a second message after the blood link.
    const std::vector<Case> cases = {
        {"children of one father in two families",
         Fred,
         Kim,
         {info("Direct family link", "Common ancestor Bob Top is parent of Fred Top and parent of "
                                     "Kim Top " +
                                         BR + "Fred Top and Kim Top are thus half-siblings." + BR)},
         banner},
        {"ancestor at 6 of the first and 4 of the second: the second is named first",
         Gail,
         Fred,
         {info("Direct family link",
               "Common ancestor Adam Top is grandparent of Fred Top and grandparent of Gail Vine " +
                   BR + "Fred Top and Gail Vine are thus first cousins." + BR)},
         banner},
        {"great-aunt picked second",
         Hugo,
         Cora,
         {info("Direct family link",
               "Common ancestor Adam Top is parent of Cora Top and great-grandparent of Hugo Top " +
                   BR + "Cora Top and Hugo Top are thus great-aunt and great-nephew." + BR)},
         banner},
        {"uncle of a blank-sexed niece",
         Dan,
         Lee,
         {info("Direct family link",
               "Common ancestor Adam Top is parent of Dan Top and grandparent of Lee Top " + BR +
                   "Dan Top and Lee Top are thus uncle and neice." + BR)},
         banner},
        {"first cousins once removed",
         Gail,
         Hugo,
         {info("Direct family link",
               "Common ancestor Adam Top is grandparent of Gail Vine and "
               "great-grandparent of Hugo Top " +
                   BR + "Gail Vine and Hugo Top are thus first cousins once removed." + BR)},
         banner},
        {"second cousins through a collapsed pedigree",
         Opal,
         Hugo,
         {info("Direct family link", "Common ancestor Adam Top is great-grandparent of Opal Top "
                                     "and great-grandparent of Hugo Top " +
                                         BR + "Opal Top and Hugo Top are thus second cousins." +
                                         BR)},
         banner},
        {"second cousins once removed",
         Jack,
         Opal,
         {info("Direct family link",
               "Common ancestor Adam Top is great-grandparent of Opal Top "
               "and great-great-grandparent of Jack Top " +
                   BR + "Opal Top and Jack Top are thus second cousins once removed." + BR)},
         banner},
        {"married first cousins get a second message",
         Ned,
         Gail,
         {info("Direct family link",
               "Common ancestor Adam Top is grandparent of Ned Top and grandparent of Gail Vine " +
                   BR + "Ned Top and Gail Vine are thus first cousins." + BR),
          info("Selections are married/partners", "Ned Top and Gail Vine are married/partners.")},
         banner},
    };
    expectCases(topFamily(), cases);
}

// Links through one marriage: a step-parent or in-law in a direct line, and a common ancestor
// reached through a spouse. Persons linked through two marriages get their own title and banner.
TEST(RelationFinder, LinksByMarriage) {
    const char *banner = "Search complete - please click on a name or select from menu or toolbar";
    // The two-marriages answer ends with this banner, worded like the early outcomes' banners
    // rather than like the other cases here.
    const char *twoMarriages =
        "Search complete - please click on a name or select from the menu or toolbar";
    // Worked examples: Quin married Wanda, who sits at position 5 of Hugo's table (Fred 2, Una 3,
    // Bob 4, Wanda 5), generation 2, hence grandparent. Vic is reached through his wife Cora,
    // Adam's child, and Adam is Fred's grandparent, so Vic is uncle by marriage whichever of the
    // two is picked first. Fred's and Walt's wives, Una and Vera, are both children of family 11.
    const std::vector<Case> cases = {
        {"stepfather, found at his second marriage",
         Zed,
         Bob,
         {info("Direct ancestor by marriage",
               "Bob Top and Zed Zen are stepfather and stepson" + BR)},
         banner},
        {"step-grandmother",
         Hugo,
         Quin,
         {info("Direct ancestor by marriage", "Wanda Wed - spouse/partner of Quin Que - and Hugo "
                                              "Top are grandparent and grandchild" +
                                                  BR)},
         banner},
        {"father-in-law",
         Adam,
         Wanda,
         {info("Direct ancestor by marriage",
               "Adam Top and Wanda Wed are father-in-law and daughter-in-law" + BR)},
         banner},
        {"grandparent of a spouse",
         Adam,
         Una,
         {info("Direct ancestor by marriage", "Adam Top and Fred Top - spouse/partner of Una Ure - "
                                              "are grandparent and grandchild" +
                                                  BR)},
         banner},
        {"sisters-in-law",
         Cora,
         Wanda,
         {info("Family link by marriage",
               "Common ancestor Adam Top is parent of Cora Top and parent-in-law of Wanda Wed " +
                   BR + "Cora Top and Wanda Wed are thus sisters-in-law." + BR)},
         banner},
        {"a blank-sexed sister-in-law",
         Lee,
         Abe,
         {info("Family link by marriage",
               "Common ancestor Bob Top is parent of Lee Top and parent-in-law of Abe Ash " + BR +
                   "Lee Top and Abe Ash are thus sister-in-law and brother-in-law." + BR)},
         banner},
        {"uncle by marriage, the second picked",
         Fred,
         Vic,
         {info("Family link by marriage",
               "Common ancestor Adam Top is parent of Cora Top - spouse of Vic Vine - and "
               "grandparent of Fred Top " +
                   BR + "Vic Vine and Fred Top are thus uncle and nephew (by marriage)." + BR)},
         banner},
        {"uncle by marriage, the first picked: the second's marriage is tried first",
         Vic,
         Fred,
         {info("Family link by marriage",
               "Common ancestor Adam Top is parent of Cora Top - spouse of Vic Vine - and "
               "grandparent of Fred Top " +
                   BR + "Vic Vine and Fred Top are thus uncle and nephew (by marriage)." + BR)},
         banner},
        {"aunt of a spouse",
         Cora,
         Una,
         {info("Family link by marriage",
               "Common ancestor Adam Top is parent of Cora Top and grandparent of Fred Top - "
               "spouse of Una Ure " +
                   BR + "Cora Top and Una Ure are thus aunt and neice (by marriage)." + BR)},
         banner},
        {"cousin of a spouse, the other nearer",
         Gail,
         Sue,
         {info("Family link by marriage",
               "Common ancestor Adam Top is grandparent of Gail Vine and great-grandparent of Hugo "
               "Top - spouse of Sue Sun " +
                   BR + "Gail Vine and Sue Sun are thus first cousins once removed (by marriage)." +
                   BR)},
         banner},
        {"cousin of a spouse, the spouse nearer",
         Opal,
         Sue,
         {info("Family link by marriage",
               "Common ancestor Adam Top is great-grandparent of Hugo Top - spouse of Sue Sun - "
               "and great-grandparent of Opal Top " +
                   BR + "Sue Sun and Opal Top are thus second cousins (by marriage)." + BR)},
         banner},
        {"two persons married to the same partner",
         Bob,
         Quin,
         {info("Link via two marriages",
               "Bob Top and Quin Que are both partners/spouses of Wanda Wed")},
         twoMarriages},
        {"spouses who are sisters",
         Fred,
         Walt,
         {info("Link via two marriages", "Una Ure (spouse/partner of Fred Top) and Vera Ure "
                                         "(spouse/partner of Walt Wolf) are siblings")},
         twoMarriages},
        {"spouses with one father",
         Abe,
         Una,
         {info("Link via two marriages", "Kim Top (spouse/partner of Abe Ash) and Fred Top "
                                         "(spouse/partner of Una Ure) are half-siblings")},
         twoMarriages},
    };
    expectCases(topFamily(), cases);
}

// Xavier Root and Wilma: lines of sons down from three of their children
// ("Gen1 Line" .. "Gen9 Line", "Gen1 Mast" .. "Gen8 Mast", "Gen1 Kin"), and
// Pam, a second wife of Gen1 Line who is no ancestor of the Line.
struct DeepLines {
    Database db;
    // Person numbers kept so the cases can name them; line and mast are indexed by generation
    // below Xavier, and index 0 is unused.
    std::int16_t xavier = 0;
    std::int16_t line[10] = {};
    std::int16_t mast[9] = {};
    std::int16_t kin = 0;
    std::int16_t pam = 0;

    // Persons and families are numbered 1, 2, ... in creation order. Each line family has a father
    // only (wife 0), so every ancestor of a Line or Mast person sits at the father positions 2, 4,
    // 8, ... of that person's table.
    DeepLines() {
        std::int16_t next = 0;
        std::int16_t family = 0;
        const auto person = [&](const std::string &forenames, const char *surname, char sex) {
            addPerson(db, ++next, forenames, surname, sex);
            return next;
        };
        xavier = person("Xavier", "Root", 'M');
        const std::int16_t wilma = person("Wilma", "Root", 'F');
        line[1] = person("Gen1", "Line", 'M');
        mast[1] = person("Gen1", "Mast", 'M');
        kin = person("Gen1", "Kin", 'M');
        addFamily(db, ++family, xavier, wilma, {line[1], mast[1], kin});
        for (int g = 2; g <= 9; ++g) {
            line[g] = person("Gen" + std::to_string(g), "Line", 'M');
            addFamily(db, ++family, line[g - 1], 0, {line[g]});
        }
        for (int g = 2; g <= 8; ++g) {
            mast[g] = person("Gen" + std::to_string(g), "Mast", 'M');
            addFamily(db, ++family, mast[g - 1], 0, {mast[g]});
        }
        // Pam's family is the last one built and has no children, so she is an ancestor of nobody.
        pam = person("Pam", "Wife", 'F');
        addFamily(db, ++family, line[1], pam);
    }
};

// The reach of each kind of link, worked on the tables. Gen9 Line has Gen1 Line at 256 and Xavier
// at 512, generation 9, and the direct-ancestor answer finds him there. Gen1 Kin has Xavier at 2,
// but a common ancestor at 512 is not used, so Kin and Gen9 Line get no link. Pam's spouse Gen1
// Line is found at 128 (generation 7) in Gen8 Line's table, but not at 256 in Gen9 Line's.
TEST(RelationFinder, TenGenerationsAndTheLimitsOfEachTest) {
    const DeepLines d;
    const char *banner = "Search complete - please click on a name or select from menu or toolbar";
    const Message noLink{"No link found", "No link found after searching up to 10 generations",
                         MessageIcon::warning};
    const char *noLinkBanner =
        "Search completed - please click on a name or select from menu or toolbar";
    // Gen8 Line and Gen8 Mast both have Xavier at 256, generation 8: 6-greats-grandparent, and
    // cousins of one degree less, seventh. Gen2 Mast has him at generation 2 against Gen8 Line's
    // 8, so they are first cousins removed 8 minus 2, six times.
    const std::vector<Case> cases = {
        {"direct ancestor at 512",
         d.line[9],
         d.xavier,
         {info("Direct ancestor", "Xavier Root and Gen9 Line are 7-greats-grandparent and 7 "
                                  "greats-grandchild" +
                                      BR)},
         banner},
        {"direct ancestor five generations up",
         d.xavier,
         d.line[5],
         {info("Direct ancestor", "Xavier Root and Gen5 Line are 3-greats-grandparent and 3 "
                                  "greats-grandchild" +
                                      BR)},
         banner},
        {"seventh cousins",
         d.line[8],
         d.mast[8],
         {info("Direct family link", "Common ancestor Xavier Root is 6-greats-grandparent of Gen8 "
                                     "Line and 6-greats-grandparent of Gen8 Mast " +
                                         BR + "Gen8 Line and Gen8 Mast are thus seventh cousins." +
                                         BR)},
         banner},
        {"first cousins six-times removed",
         d.line[8],
         d.mast[2],
         {info("Direct family link", "Common ancestor Xavier Root is grandparent of Gen2 Mast and "
                                     "6-greats-grandparent of Gen8 Line " +
                                         BR +
                                         "Gen2 Mast and Gen8 Line are thus first cousins "
                                         "six-times removed." +
                                         BR)},
         banner},
        {"uncle eight generations apart",
         d.line[8],
         d.kin,
         {info("Direct family link", "Common ancestor Xavier Root is parent of Gen1 Kin and "
                                     "6-greats-grandparent of Gen8 Line " +
                                         BR +
                                         "Gen1 Kin and Gen8 Line are thus 6-greats-uncle and "
                                         "6-greats-nephew." +
                                         BR)},
         banner},
        {"a common ancestor only at 512 is not used", d.kin, d.line[9], {noLink}, noLinkBanner},
        {"by marriage: the spouse at position 128",
         d.line[8],
         d.pam,
         {info("Direct ancestor by marriage",
               "Gen1 Line - spouse/partner of Pam Wife - and Gen8 Line are 5-greats-grandparent "
               "and 5 greats-grandchild" +
                   BR)},
         banner},
        {"by marriage: the spouse at position 256 is not looked at",
         d.line[9],
         d.pam,
         {noLink},
         noLinkBanner},
    };
    expectCases(d.db, cases);
}

// Databases whose links disagree with each other, made by writing fields directly after addFamily.
// One husband is absent from his own marriages, a woman holds the husband slot of one family, and
// two marriage entries name family 0.
TEST(RelationFinder, InconsistentFamilyLinks) {
    Database db;
    // Hal is named husband of Kid's family, which is missing from his own
    // marriages: his line to Kid is found, with nothing to say about it.
    addPerson(db, 1, "Hal", "Odd", 'M');
    addPerson(db, 2, "Kid", "Odd", 'M');
    addFamily(db, 1, 0, 0, {2});
    db.family(1).husband = 1;
    // Xi, a woman, is wife in Sam's parents' family and husband in Oz's.
    addPerson(db, 3, "Xi", "Odd", 'F');
    addPerson(db, 4, "Yan", "Odd", 'M');
    addPerson(db, 5, "Zoe", "Odd", 'F');
    addPerson(db, 6, "Sam", "Odd", 'M');
    addPerson(db, 7, "Oz", "Odd", 'M');
    addPerson(db, 8, "Pia", "Pal", 'F');
    addFamily(db, 2, 4, 3, {6});
    // Xi is wife of family 2 and husband of family 3, so she holds the mother slot for Sam and the
    // father slot for Oz.
    addFamily(db, 3, 3, 5, {7});
    addFamily(db, 4, 6, 8);
    // A marriage entry that names no family matches nothing.
    addPerson(db, 9, "Nil", "One", 'M');
    addPerson(db, 10, "Nil", "Two", 'F');
    // Index 1 holds the first marriage; each of the two gets one marriage whose entry is family 0,
    // so the shared 0 must not count as a shared family.
    for (std::int16_t n : {9, 10}) {
        db.individual(n).marriageCount = 1;
        db.individual(n).spouseFamilies[1] = 0;
    }

    // For Kid and Hal the expected result is an empty message list with the complete banner.
    const std::vector<Case> cases = {
        {"father without the family",
         2,
         1,
         {},
         "Search complete - please click on a name or select from menu or toolbar"},
        {"the other's parent nearer than the spouse's",
         7,
         8,
         {info("Family link by marriage",
               "Common ancestor Xi Odd is parent-in-law of Pia Pal and parent of Oz Odd " + BR +
                   "Pia Pal and Oz Odd are thus sister-in-law and brother-in-law." + BR)},
         "Search complete - please click on a name or select from menu or toolbar"},
        {"empty marriage entries",
         9,
         10,
         {{"No link found", "No link found after searching up to 10 generations",
           MessageIcon::warning}},
         "Search completed - please click on a name or select from menu or toolbar"},
    };
    expectCases(db, cases);
}

// Checks the result fields beside the messages: the banners shown while searching, the busy flag,
// the outcome, which pick becomes first, and that searching leaves the database as it was.
TEST(RelationFinder, BannersPersonsAndTables) {
    const Database db = topFamily();
    // A dump taken before any search is compared with one taken after all of them, so any write to
    // the database by the finder fails the last check.
    const std::string before = dumpDatabase(db, Options());
    RelationFinder finder;

    // The pair banner, then the waiting banner once the second person's
    // parents were looked for among the first's marriages.
    RelationResult result = finder.search(db, Gail, Fred);
    EXPECT_EQ(result.searchBanner,
              "searching for link between Gail Vine and Fred Top... please wait");
    EXPECT_TRUE(result.busy);
    // The nearer person is named first and becomes the first person.
    EXPECT_EQ(result.outcome, RelationOutcome::commonAncestor);
    EXPECT_EQ(result.first, Fred);
    EXPECT_EQ(result.second, Gail);

    // Picked the other way round, Fred is still first: his Adam at 4 is nearer than Gail's at 6.
    result = finder.search(db, Fred, Gail);
    EXPECT_EQ(result.first, Fred);
    EXPECT_EQ(result.second, Gail);

    // With no link found, the search banner takes this form instead of the waiting form.
    result = finder.search(db, Rex, Ann);
    EXPECT_EQ(result.searchBanner, "... relationship between Rex Solo and Ann Alone");
    EXPECT_EQ(result.outcome, RelationOutcome::noLink);

    result = finder.search(db, Bob, Cora);
    EXPECT_FALSE(result.busy);
    // A duplicate pick leaves the search banner empty.
    result = finder.search(db, Cora, Cora);
    EXPECT_TRUE(result.searchBanner.empty());
    EXPECT_EQ(result.outcome, RelationOutcome::duplicate);

    // Numbers outside the tables name nobody and link to nothing.
    result = finder.search(db, Adam, 30000);
    EXPECT_EQ(result.outcome, RelationOutcome::noLink);
    EXPECT_EQ(result.searchBanner, "... relationship between Adam Top and  ");

    EXPECT_EQ(dumpDatabase(db, Options()), before);
}

// Builds Opal's table in Ahnentafel order: position 1 is the person, and 2p is the father and 2p+1
// the mother of whoever is at p. Positions 10 to 13 stay 0 because Ola and Vic have no parents,
// and 14 and 15 repeat Adam and Eve through Cora.
TEST(RelationFinder, AncestorTablesFollowAhnentafelNumbering) {
    const Database db = topFamily();
    AncestorTable table{};
    // Filling with -1 first shows which entries buildAncestorTable writes: entry 0 stays -1, and
    // every position from 1 to kAncestorTableSize ends as a person number or 0.
    table.fill(-1);
    buildAncestorTable(db, Opal, table.data(), kAncestorTableSize);
    EXPECT_EQ(table[0], -1); // entry 0 is not part of the table
    const std::int16_t expected[] = {0,   Opal, Ned, Gail, Dan, Ola,  Vic, Cora, Adam,
                                     Eve, 0,    0,   0,    0,   Adam, Eve, 0};
    for (int p = 1; p <= 16; ++p)
        EXPECT_EQ(table[static_cast<std::size_t>(p)], expected[p]) << "position " << p;
    // ASSERT stops at the first stray entry instead of reporting every remaining position.
    for (int p = 17; p <= kAncestorTableSize; ++p)
        ASSERT_EQ(table[static_cast<std::size_t>(p)], 0) << "position " << p;

    struct Generation {
        int position;
        int generation;
    };
    // A position's generation is the power of two it falls under: 256 to 511 are generation 8, and
    // 512 to 1023 are generation 9.
    const Generation generations[] = {{1, 0},   {2, 1},   {3, 1},   {4, 2},   {7, 2},   {8, 3},
                                      {255, 7}, {256, 8}, {511, 8}, {512, 9}, {1023, 9}};
    for (const Generation g : generations)
        EXPECT_EQ(generationOf(g.position), g.generation) << g.position;
}

// Worked entries: directLinePhrase(g) counts g minus 2 greats, so 5 gives 3, and ancestorWord
// likewise turns 8 into 6-greats. cousinWords(near, far) takes degree near minus 1 and removal far
// minus near, so (4, 7) is third cousins three times removed. auntUncleWords' flags make the elder
// an uncle and the younger a nephew. Each table returns empty past its end.
TEST(RelationWords, IrregularEntriesAndTheEndsOfEachTable) {
    EXPECT_EQ(directLinePhrase(5), "are 3-greats-grandparent and 3 greats-grandchild");
    EXPECT_EQ(directLinePhrase(9), "are 7-greats-grandparent and 7 greats-grandchild");
    EXPECT_EQ(directLinePhrase(10), "");
    EXPECT_EQ(dashedDirectLinePhrase(7), "- are 5-greats-grandparent and 5 greats-grandchild");
    EXPECT_EQ(dashedDirectLinePhrase(8), "");
    EXPECT_EQ(ancestorWord(8), "6-greats-grandparent");
    EXPECT_EQ(ancestorWord(0), "");
    EXPECT_EQ(auntUncleWords(2, false, false), "aunt and neice");
    EXPECT_EQ(auntUncleWords(5, true, false), "3-greats-uncle and 3-greats-neice");
    EXPECT_EQ(auntUncleWords(8, false, true), "6-greats-aunt and 6-greats-nephew");
    EXPECT_EQ(auntUncleWords(9, true, true), "");
    EXPECT_EQ(cousinWords(4, 7), "third cousins three-times removed");
    EXPECT_EQ(cousinWords(6, 8), "fifth cousins twice removed");
    EXPECT_EQ(cousinWords(3, 7), "second cousins four-times removed");
    EXPECT_EQ(cousinWords(2, 7), "first cousins five-times removed");
    EXPECT_EQ(siblingInLawWords(true, false), "brother-in-law and sister-in-law");
    EXPECT_EQ(siblingInLawWords(true, true), "brothers-in-law");
    EXPECT_EQ(stepWords(false, false), "are stepmother and stepdaughter");
    EXPECT_EQ(inLawWords(false, true), "are mother-in-law and son-in-law");
}

} // namespace
} // namespace kinloft
