/*
 * Builds the fixed-column text lines that stand for an individual in the ID-order and alphabetic
 * lists, and reads the individual number back out of such a line. It also orders the alphabetic
 * list. The alphabetic line is laid out so that its first 35 characters (name, blank, date, blank)
 * are the sort key and the number starts at character 35. Both the number reader and
 * alphabeticLineLess rely on that layout. alphabeticOrder builds every line into one buffer and
 * passes only the key parts to collationOrder.
 */
#include "core/listlines.h"

#include "core/collation.h"
#include "core/text.h"

#include <charconv>
#include <initializer_list>

namespace kinloft {

namespace {

// Width of the name column of the alphabetic line, and the columns that
// order it: name, blank, date, blank (columns 1-35).
constexpr std::size_t kNameColumnWidth = 20;
constexpr std::size_t kDateColumnWidth = 13;
constexpr std::size_t kNumberColumnWidth = 5;
constexpr std::size_t kNumberColumn = 35; // 0-based: column 36
constexpr std::size_t kIdOrderNameWidth = 36;

// A number with no slot yields an empty Individual, so the line is still built and shows only the
// number.
const Individual &individualOrBlank(const Database &db, int number) {
    static const Individual blank;
    return db.hasIndividualSlot(number) ? db.individual(number) : blank;
}

// A name field whose first character is NUL reads as blank.
template <std::size_t Width> std::string_view nameText(const FixedText<Width> &field) {
    return field.empty() ? std::string_view() : field.view();
}

// No digits, or a value outside 1..kMaxNumber, gives 0, the answer for no individual.
std::int16_t toIndividualNumber(long long value, bool digits) {
    return digits && value >= 1 && value <= kMaxNumber ? static_cast<std::int16_t>(value) : 0;
}

// Appends up to `width` characters of the pieces, one after the other, and
// pads with blanks to `width` when `pad` is set.
void appendFitted(std::string &out, std::initializer_list<std::string_view> pieces,
                  std::size_t width, bool pad) {
    // room counts characters, not bytes.
    std::size_t room = width;
    for (std::string_view piece : pieces) {
        if (room == 0) break;
        // A piece no longer in bytes than the room fits whole.
        if (piece.size() <= room) {
            out += piece;
            room -= characterCount(piece);
            continue;
        }
        // A longer piece is cut by leftCharacters to the remaining room. Later pieces are skipped
        // once room reaches 0.
        const std::string_view part = leftCharacters(piece, room);
        out += part;
        room -= characterCount(part);
    }
    // Padding fills the character room left over, so a padded field spans width characters
    // whatever its byte length.
    if (pad) out.append(room, ' ');
}

void appendNumber(std::string &out, int number) {
    // 16 bytes hold any int in decimal, sign included.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, result.ptr);
}

} // namespace

std::size_t appendAlphabeticLine(std::string &out, const Database &db, int number) {
    const std::size_t start = out.size();
    const Individual &ind = individualOrBlank(db, number);
    // The tag marker takes the end of the name column.
    std::size_t nameWidth = kNameColumnWidth;
    std::string_view marker;
    // The narrowed name width and the marker always add up to 20: 14 + 6 for " **** " and "
    // ****>", and 18 + 2 for " >". The date column therefore starts at the same character in every
    // line.
    switch (ind.printTags & (kTagHighlight | kTagHideDescendants)) {
    case kTagHighlight:
        nameWidth = 14;
        marker = " **** ";
        break;
    case kTagHighlight | kTagHideDescendants:
        nameWidth = 14;
        marker = " ****>";
        break;
    case kTagHideDescendants:
        nameWidth = 18;
        marker = " >";
        break;
    default:
        break;
    }
    appendFitted(out, {nameText(ind.surname), " ", nameText(ind.forenames)}, nameWidth, true);
    out += marker;
    out += ' ';
    // A birth date wins over a death date. With neither, the column is blanks, so the number keeps
    // its column.
    if (!ind.birthDate.empty())
        appendFitted(out, {"b ", ind.birthDate.view()}, kDateColumnWidth, true);
    else if (!ind.deathDate.empty())
        appendFitted(out, {"d ", ind.deathDate.view()}, kDateColumnWidth, true);
    else
        out.append(kDateColumnWidth, ' ');
    out += ' ';
    // The number is left-aligned and padded to five characters, giving 20 + 1 + 13 + 1 + 5 = 40
    // characters when it has at most five digits.
    const std::size_t numberStart = out.size();
    appendNumber(out, number);
    const std::size_t digits = out.size() - numberStart;
    if (digits < kNumberColumnWidth) out.append(kNumberColumnWidth - digits, ' ');
    // The key length is in bytes and is measured from where this line began in out, so it stays
    // correct when many lines share one buffer.
    return numberStart - start;
}


std::string idOrderLine(const Database &db, int number) {
    const Individual &ind = individualOrBlank(db, number);
    std::string line;
    line.reserve(48);
    appendNumber(line, number);
    line += ' ';
    // Forenames come first, then the surname, cut to 36 characters but not padded, so the marker
    // follows the name directly.
    appendFitted(line, {nameText(ind.forenames), " ", nameText(ind.surname)}, kIdOrderNameWidth,
                 false);
    switch (ind.printTags & (kTagHighlight | kTagHideDescendants)) {
    case kTagHighlight:
        line += " **** ";
        break;
    case kTagHighlight | kTagHideDescendants:
        line += " ****> ";
        break;
    case kTagHideDescendants:
        line += " > ";
        break;
    default:
        break;
    }
    return line;
}

std::string alphabeticLine(const Database &db, int number) {
    std::string line;
    line.reserve(48);
    appendAlphabeticLine(line, db, number);
    return line;
}

std::int16_t numberFromIdOrderLine(std::string_view line) {
    bool digits = false;
    const long long value = leadingNumber(line, &digits);
    return toIndividualNumber(value, digits);
}

std::int16_t numberFromAlphabeticLine(std::string_view line) {
    bool digits = false;
    // charactersFrom skips the first 35 characters, so the number is read from column 36.
    const long long value = leadingNumber(charactersFrom(line, kNumberColumn), &digits);
    return toIndividualNumber(value, digits);
}

bool alphabeticLineLess(std::string_view a, std::string_view b) {
    // The name and date columns are compared by collate. Lines with equal keys fall through to the
    // individual number.
    if (const int c = collate(leftCharacters(a, kNumberColumn), leftCharacters(b, kNumberColumn));
        c != 0)
        return c < 0;
    const std::int16_t numberA = numberFromAlphabeticLine(a);
    const std::int16_t numberB = numberFromAlphabeticLine(b);
    if (numberA != numberB) return numberA < numberB;
    // Only lines not built here can be equal so far.
    return a < b;
}

std::vector<std::int16_t> alphabeticOrder(const Database &db) {
    const int last = db.lastIndividual;
    std::vector<std::int16_t> numbers;
    if (last < 1) return numbers;
    std::string buffer;
    // All lines go into one buffer and are kept as (offset, key length) pairs. Views are taken
    // only after the last append, because growing the buffer may move its bytes.
    buffer.reserve(static_cast<std::size_t>(last) * (kAlphabeticLineWidth + 4));
    std::vector<std::pair<std::size_t, std::size_t>> columns;
    columns.reserve(static_cast<std::size_t>(last));
    for (int n = 1; n <= last; ++n) {
        const std::size_t start = buffer.size();
        columns.emplace_back(start, appendAlphabeticLine(buffer, db, n));
    }
    const std::string_view raw(buffer);
    std::vector<std::string_view> sorted(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k)
        sorted[k] = raw.substr(columns[k].first, columns[k].second);
    // collationOrder returns 0-based positions in sorted, so position k stands for individual k +
    // 1.
    const std::vector<std::uint32_t> order = collationOrder(sorted);
    numbers.reserve(order.size());
    for (const std::uint32_t k : order)
        numbers.push_back(static_cast<std::int16_t>(k + 1));
    return numbers;
}

} // namespace kinloft
