#include "gedcom/gedcomlines.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kinloft {
namespace {

struct Line {
    std::string text;
    bool windows1252 = false;
    bool operator==(const Line &) const = default;
};

void PrintTo(const Line &line, std::ostream *out) {
    *out << testing::PrintToString(line.text) << (line.windows1252 ? " (1252)" : "");
}

// The lines as the rule says, the plain way: CR LF, CR and LF end a line,
// a leading byte order mark is dropped, and each line is UTF-8 when it is
// valid UTF-8 and Windows-1252 otherwise.
std::vector<Line> expectedLines(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<Line> lines;
    std::string current;
    const auto finish = [&] {
        if (isValidUtf8(current))
            lines.push_back({current, false});
        else
            lines.push_back({windows1252ToUtf8(current), true});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            finish();
        } else {
            current += text[i];
        }
    }
    if (!current.empty()) finish();
    return lines;
}

std::vector<Line> collect(GedcomLines &lines) {
    std::vector<Line> out;
    EXPECT_TRUE(lines.start());
    std::string_view line;
    GedcomLines::Status status;
    while ((status = lines.next(line)) == GedcomLines::Status::line)
        out.push_back({std::string(line), lines.lastLineWasWindows1252()});
    EXPECT_EQ(status, GedcomLines::Status::end);
    return out;
}

std::vector<Line> fromMemory(const std::string &text) {
    GedcomLines lines(text);
    return collect(lines);
}

std::vector<Line> inPieces(const std::string &text, std::size_t pieceSize) {
    std::size_t at = 0;
    GedcomLines lines(
        [&](char *buffer, std::size_t size) {
            const std::size_t n = std::min({size, pieceSize, text.size() - at});
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        [&] {
            at = 0;
            return true;
        },
        pieceSize);
    return collect(lines);
}

// Whether a line is ASCII, UTF-8 or not is told by the same reading that
// finds its end, sixteen bytes at a time; the bytes that decide it sit on
// either side of such a block's edge, of the line end and of a piece's.
TEST(GedcomLines, SplitAndDecideEachLineAsThePlainRuleDoes) {
    const std::string pad15(15, 'p'), pad16(16, 'p'), pad17(17, 'p');
    const std::vector<std::string> cases = {
        "",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF"
        "0 HEAD\r\n",
        "0 HEAD",
        "one\r\ntwo\rthree\nfour\r\n\r\n",
        // A byte over 0x7F just after a line end, in the same block, is the
        // next line's: the first stays ASCII and the second is decided alone.
        "abc\n\xE9"
        "def\n",
        "abc\n\xC3\xA9"
        "def\n",
        pad15 + "\n\xE9\n",
        pad15 + "\xE9\n",
        pad16 + "\xE9\n",
        pad17 + "\xE9\n" + pad16 + "\n",
        pad16 + "\xC3\xA9" + pad16 + "\r\n" + pad16 + "\xC3",
        // A character cut by the end of a block or of the text.
        pad15 + "\xC3\xA9\n",
        pad15 + "\xE2\x82\xAC\n" + pad16 + "\xF0\x9F\x98\x80",
        "ok\r\n\xC3",
        // Bytes that no UTF-8 text holds, and what looks like UTF-8 but is not.
        "\xED\xA0\x80\n\xF4\x90\x80\x80\n\xC0\xAF\n\xFF\n",
        "Ren\xE9 /D/\r\ncaf\xC3\xA9\r\n\x81\r\n",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::vector<Line> expected = expectedLines(text);
        EXPECT_EQ(fromMemory(text), expected);
        for (std::size_t piece : {1, 2, 3, 7, 16, 17, 64})
            EXPECT_EQ(inPieces(text, piece), expected) << "pieces of " << piece;
    }
}

TEST(GedcomLines, RandomTextsInAnyPiecesReadAsThePlainRule) {
    std::mt19937 random(11);
    const char *pieces[] = {"a",    "0 @I1@ INDI", "\r\n",         "\n",
                            "\r",   "\xC3\xA9",    "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                            "\x80", "\xC3",        "\xE9",         "0123456789abcdef"};
    const int count = static_cast<int>(std::size(pieces));
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        for (int i = std::uniform_int_distribution<int>(0, 60)(random); i > 0; --i)
            text += pieces[std::uniform_int_distribution<int>(0, count - 1)(random)];
        SCOPED_TRACE(testing::PrintToString(text));
        const std::vector<Line> expected = expectedLines(text);
        ASSERT_EQ(fromMemory(text), expected);
        const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 40)(random);
        ASSERT_EQ(inPieces(text, piece), expected) << "pieces of " << piece;
    }
}

} // namespace
} // namespace kinloft
