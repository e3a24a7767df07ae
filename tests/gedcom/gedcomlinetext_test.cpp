// The quick readings of a line's head agree with the plain ones they stand
// in for.

#include "core/text.h"
#include "gedcom/gedcomlinetext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace kinloft::gedcomline {
namespace {

using namespace std::string_literals;

// For every line the quick LineTag must give the same code as tagOf and tagCodeOf, and its isOneOf
// must agree with tagIsOneOf for each list; the lines cover case, tabs, tags shorter and longer
// than four letters, prefixes of listed tags, zero bytes and bytes above 0x7F.
TEST(GedcomLineText, LineTagAgreesWithTagIsOneOf) {
    const std::string lines[] = {
        "1 NAME John /Smith/", "1 name x", "1 Name x", "1 NAMEX", "1 NATI", "1 NATIONALITY",
        "1 NATIONAL", "1 NATIONAL x", "1 NATIONALS", "1 PHON\t555", "1 RESI", "1 resi",
        "1 NO", "1 NO BIRT", "1 NOTE", "1", "1 ", "1 N", "1  NAME",
        // Zero bytes in a tag longer than eight characters.
        "1 NATI\0\0\0\0X"s, "1 NATI\0\0\0\0"s, "1 NATI\0\0\0\0 x"s, "1 NO\0\0\0\0\0\0\0"s,
        "2 PHRASE a", "2 PHRASES", "1 \xC3\x89VEN", "1 CHAR ANSEL", "1 BIRT", "1 BI T",
        "1 B\tRT x", "1 NATU\tx", "1 nAtU x", "1 RES  x", "1 {[`~ x", "1 \x7F\xFFzZ x"};
    // Lists of one and two tags, of two, four and six letters, some sharing a prefix with others.
    const std::initializer_list<std::uint64_t> lists[] = {
        {"NATI"_tag, "NATU"_tag}, {"PHON"_tag}, {"RESI"_tag}, {"NO"_tag}, {"PHRASE"_tag},
        {"NAME"_tag}, {"CHAR"_tag, "CHAN"_tag}};
    for (const std::string &line : lines) {
        const LineTag tag = lineTag(line);
        EXPECT_EQ(tag.code, tagCodeOf(tagOf(line))) << line;
        for (const auto &list : lists)
            EXPECT_EQ(tag.isOneOf(list), tagIsOneOf(line, list))
                << line << " against " << tagText(*list.begin());
    }
}

TEST(GedcomLineText, FromCharacterCountsCharactersNotBytes) {
    const std::string lines[] = {"1 NAME John", "1 NAM\xC3\x89 John", "\xC3\x89\xC3\x89\xC3\x89 x",
                                 "1 NAME \xC3\x89mile", "2 PLAC", "2 PLAC ", "1 NOTE", "",
                                 "12345678\xC3\x89", "\xE2\x82\xAC" "234567890"};
    // Indices run from the start, across the first characters, to past the end of every line, and
    // fromCharacter must agree with charactersFrom each time.
    for (const std::string &line : lines)
        for (std::size_t index : {0, 1, 6, 7, 8, 9, 20})
            EXPECT_EQ(fromCharacter(line, index), charactersFrom(line, index))
                << line << " from " << index;
}

// Level-0 lines with tags in either case, extra blanks or text after the tag, a tag longer than
// its match, an identifier without its closing @, and record types classed as skipped; with
// INDIVIDUAL the identifier's letter decides.
TEST(GedcomLineText, RecordLinesClassified) {
    const struct {
        std::string_view line;
        RecordClass kind;
    } cases[] = {
        {"0 @I12@ INDI", RecordClass::individual},
        {"0 @F3@ FAM", RecordClass::family},
        {"0 @P7@ INDI", RecordClass::individual},
        {"0 @I1@ FAM", RecordClass::family},
        {"0 @I1@  INDI", RecordClass::individual},
        {"0 @I1@ INDI x", RecordClass::individual},
        {"0 @I1@ INDIVIDUAL", RecordClass::individual}, // by the identifier's letter
        {"0 @X1@ INDIVIDUAL", RecordClass::skipped},
        {"0 @I1@ indi", RecordClass::individual},
        {"0 @S1@ SUBM", RecordClass::header},
        {"0 @S1@ SOUR", RecordClass::source},
        {"0 @N1@ NOTE text", RecordClass::note},
        {"0 @I1 INDI", RecordClass::skipped},
        {"0 @R1@ REPO", RecordClass::skipped},
        {"0 HEAD", RecordClass::header},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classifyRecord(c.line), c.kind) << c.line;
}

} // namespace
} // namespace kinloft::gedcomline
