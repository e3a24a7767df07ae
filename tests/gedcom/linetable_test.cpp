// The reader's memo of table rows must answer every line as the table
// itself does, in whatever order the lines come and however often two keys
// share a place in it.

#include "gedcom/linetable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kinloft::gedcomline {
namespace {

struct Query {
    std::string line;
    Records in;
    std::uint64_t above;
};

std::vector<Query> queries() {
    // Heads of every kind: rows with words, exceptions and a tag above;
    // lower case, mixed case, a tab after the level, tags longer than eight
    // characters, no value, a lone level, and lines without a level.
    const std::vector<std::string> lines = {
        "1 NAME John /SMITH/", "1 name john /smith/", "1 NaMe x", "1 NAMR Yosef", "1 NATI English",
        "1 NATU", "2 GIVN John", "2 SURN Smith", "2 givn John", "1 ALIA Jack", "1 SEX M", "1 OCCU Smith",
        "1 ADDR 1 Lane", "1 ADOP", "1 ADR1 x", "1 PHON 123", "1 RESI", "2 ADDR 3 Road", "2 ADR1 x",
        "2 PHON 9", "2 PHRASE x", "2 CITY Bath", "3 CITY Bath", "3 ADR2 y", "1 FAMS @F1@", "1 FAMC @F2@",
        "1 BIRT", "1 BIRTH", "1 CHR", "1 CHRA", "1 DEAT Y", "1 DESC", "1 BURI", "1 MARR", "1 MARB",
        "1 MAP", "2 DATE 1900", "2 DATA", "2 PLAC Bath", "2 SOUR @S1@", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 WILL", "1 CHIL @I3@", "1 CHAN", "1 CHAR UTF-8", "1 DIV", "1 DIVF", "1 NOTE a/b", "1 NO BIRT",
        "2 NOTE x", "3 NOTE y", "NOTE loose", "CONT more", "CONC more", "1 TITL A title",
        "2 CONT x", "2 CONC x", "2 CONF x", "3 CONT", "6 CONC z", "7 CONT z", "1 DATE 1 JAN 2000",
        "2 VERS 5", "1 ABCDEFGHIJ long", "1 ABCDEFGH", "1 NAMEXXXXX y", "1\tNAME tab", "1 X", "1",
        "1  NAME two blanks", "9 NOTE deep", "1 _UID abc", "1 @X@ NAME", "1 NAME\tTab value"};
    const Records kinds[] = {kInHeader, kInIndividual, kInFamily, kInSource, kInNote};
    const std::uint64_t aboves[] = {0, "NAME"_tag, "RESI"_tag, "ADDR"_tag, "BIRT"_tag, "NOTE"_tag};
    std::vector<Query> out;
    for (const std::string &line : lines)
        for (Records in : kinds)
            for (std::uint64_t above : aboves)
                out.push_back({line, in, above});
    return out;
}

const LineRow *direct(const Query &q) {
    return findLineRow(q.line, lineTag(q.line), q.in, q.above);
}

template <class Memo> const LineRow *memoised(Memo &memo, const Query &q) {
    return memo.find(q.line, levelOf(q.line), lineTag(q.line), q.in, q.above);
}

TEST(LineRowMemo, AnswersAsTheTableInAnyOrder) {
    std::vector<Query> all = queries();
    // The table finds a row for lines of each kind (else the comparison
    // below would prove little).
    int found = 0;
    for (const Query &q : all)
        found += direct(q) != nullptr;
    EXPECT_GT(found, 300);

    // The reader's size, and one of two places only, where every key meets
    // others of the same tag in its place.
    const auto check = [&](auto memo, std::mt19937 &random) {
        std::shuffle(all.begin(), all.end(), random);
        // Each query three times, spread out, so that entries are filled,
        // found, and put out by others of their place.
        for (int pass = 0; pass < 3; ++pass)
            for (const Query &q : all)
                ASSERT_EQ(memoised(memo, q), direct(q))
                    << q.line << " in " << int{q.in} << " under " << tagText(q.above);
    };
    std::mt19937 random(7);
    for (int round = 0; round < 10; ++round) {
        check(LineRowMemo{}, random);
        check(BasicLineRowMemo<1>{}, random);
    }
}

TEST(LineRowMemo, ProgramsOwnLinesFindTheirRows) {
    LineRowMemo memo;
    const struct {
        const char *line;
        Records in;
        std::uint64_t above;
        Does does;
    } cases[] = {
        {"1 NAME John /SMITH/", kInIndividual, 0, Does::name},
        {"2 DATE 12 MAR 1900", kInIndividual, "BIRT"_tag, Does::date},
        {"2 PLAC Bath", kInFamily, "MARR"_tag, Does::place},
        {"2 ADDR 3 Road", kInIndividual, "RESI"_tag, Does::residenceAddress},
        {"2 CONT more", kInIndividual, "NOTE"_tag, Does::continuation},
        {"1 CHIL @I3@", kInFamily, 0, Does::child},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const auto &c : cases) {
            const LineRow *row = memo.find(c.line, levelOf(c.line), lineTag(c.line), c.in, c.above);
            ASSERT_NE(row, nullptr) << c.line;
            EXPECT_EQ(row->does, c.does) << c.line;
        }
    // A tag in small letters is read as in capitals, but not kept in the
    // memo; a mixed one is no tag of the table.
    EXPECT_EQ(memo.find("1 name x", 1, lineTag("1 name x"), kInIndividual, 0)->does, Does::name);
    EXPECT_EQ(memo.find("1 NaMe x", 1, lineTag("1 NaMe x"), kInIndividual, 0), nullptr);
}

} // namespace
} // namespace kinloft::gedcomline
