#pragma once
// Text helpers shared by the engine. Text inside the program is UTF-8;
// widths and positions given in characters count code points, never bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// True when the bytes form valid UTF-8 (overlong forms and surrogates refused).
bool isValidUtf8(std::string_view bytes);

// Every byte read as a Windows-1252 character, returned as UTF-8. The five
// codes that Windows-1252 leaves unassigned map to the C1 controls of the
// same value, so no byte is lost.
std::string windows1252ToUtf8(std::string_view bytes);

// Appends the code point `c` as UTF-8.
void appendUtf8(std::string &out, char32_t c);

// A whole file's bytes as UTF-8 text: valid UTF-8 is kept (a leading byte
// order mark dropped), anything else is read as Windows-1252.
std::string decodeFileText(std::string_view bytes);

// Number of characters (code points) in a UTF-8 text.
std::size_t characterCount(std::string_view text);

// Byte offset of character `index` (clamped to the end of the text).
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index);

// The first `count` characters.
std::string_view leftCharacters(std::string_view text, std::size_t count);

// The text from character `index` (0-based) to the end; empty beyond it.
std::string_view charactersFrom(std::string_view text, std::size_t index);

// Cut to `width` characters, or pad with blanks to `width` characters.
std::string fitToWidth(std::string_view text, std::size_t width);

// Blanks (spaces and tabs) removed from the right, from the left, from both.
inline std::string_view rightTrimmed(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(0, end);
}
inline std::string_view leftTrimmed(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return text.substr(start);
}
inline std::string_view trimmed(std::string_view text) { return leftTrimmed(rightTrimmed(text)); }

// ASCII upper and lower case; other bytes unchanged.
// The lines of a text that holds line breaks (CR LF, LF or CR).
std::vector<std::string_view> textLines(std::string_view text);

std::string upperAscii(std::string_view text);
std::string lowerAscii(std::string_view text);

// Upper and lower case of the ASCII and Latin-1 letters (U+00C0..U+00FE);
// every other character unchanged.
std::string upperLatin(std::string_view text);
std::string lowerLatin(std::string_view text);

// Case-insensitive ASCII comparison of two texts of equal meaning.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The leading decimal number of a text (after leading blanks), as a long
// long clamped to a range wide enough to tell "above 32767" apart; a text
// that does not start with digits reads as 0. `digitsFound` says whether
// any digit was read.
long long leadingNumber(std::string_view text, bool *digitsFound = nullptr);

// The numeric value at the start of a text, as a decimal number with an
// optional sign, fraction and exponent (leading blanks skipped); 0 when the
// text does not start with a number.
double leadingValue(std::string_view text);

// Whether the whole text (blanks around it allowed) is a decimal number.
bool isNumericText(std::string_view text);

// The shortest decimal text that reads back as the same double.
std::string formatNumber(double value);

} // namespace kinloft
