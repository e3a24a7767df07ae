#include "core/collation.h"

#include "core/icu.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>

// How the order is computed. The collator's order is: the primary weights
// of all collation elements, then, where those are equal, their secondary
// weights. A key made of the primary weights' bytes, one weight after the
// other, orders texts as the first step does (weights are never the start
// of one another, and a text whose weights run out first sorts first).
// Texts equal there are then ordered by their secondary weights.
//
// ICU's own sort keys hold both levels and cost about 0.4 us for a list
// line. The weights of the Latin letters, digits and punctuation are read
// once into a table, so a line made of them needs no call into ICU; a line
// with any other character is read by ICU's element iterator, which knows
// contractions and decompositions. The table is checked against ICU when
// it is made; should it disagree, every text gets ICU's own sort key.

namespace kinloft {
namespace {

struct Element {
    std::uint32_t primary = 0;
    std::uint16_t secondary = 0;
};

// Characters read from the table: U+0000..U+024F and U+2000..U+206F.
constexpr char32_t kLatinEnd = 0x250;
constexpr char32_t kPunctuationStart = 0x2000;
constexpr char32_t kPunctuationEnd = 0x2070;
constexpr std::size_t kTableSize = kLatinEnd + (kPunctuationEnd - kPunctuationStart);
constexpr std::size_t kMaxTableElements = 4;

constexpr std::size_t kMaxPrimaryBytes = 4 * kMaxTableElements;

struct TableEntry {
    bool covered = false;
    std::uint8_t primaryLength = 0;
    std::uint8_t elementCount = 0;
    std::array<char, kMaxPrimaryBytes> primaryBytes{};
    std::array<Element, kMaxTableElements> elements{};
};

int tableIndex(char32_t c) {
    if (c < kLatinEnd) return static_cast<int>(c);
    if (c >= kPunctuationStart && c < kPunctuationEnd)
        return static_cast<int>(kLatinEnd + (c - kPunctuationStart));
    return -1;
}

char32_t tableCharacter(std::size_t index) {
    return index < kLatinEnd ? static_cast<char32_t>(index)
                             : static_cast<char32_t>(kPunctuationStart + (index - kLatinEnd));
}

// The significant bytes of a primary weight. False for a byte below 02,
// which only separators use.
bool appendPrimary(std::string &out, std::uint32_t p) {
    for (int shift = 24; shift >= 0 && (p << (24 - shift)) != 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(p >> shift);
        if (byte < 2) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

// One UTF-8 character at `i`: its code point, and `i` moved past it. A bad
// byte reads as U+FFFD, as ICU's conversion reads it.
char32_t nextCodePoint(std::string_view text, std::size_t &i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    if (i + extra > text.size()) return 0xFFFD;
    for (std::size_t k = 0; k < extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are no characters either.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    i += extra;
    return cp;
}

std::u16string utf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu()->u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                                static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

// The bytes of many keys, one after the other.
class KeyBuffer {
public:
    explicit KeyBuffer(std::size_t expected) : m_bytes(expected) {}
    // Space for up to n bytes after the last key; add() then takes them.
    char *room(std::size_t n) {
        if (m_bytes.size() < m_used + n) m_bytes.resize(std::max(2 * m_bytes.size(), m_used + n));
        return m_bytes.data() + m_used;
    }
    void add(std::size_t n) { m_used += n; }
    std::size_t size() const { return m_used; }
    std::string_view view() const { return {m_bytes.data(), m_used}; }

private:
    std::vector<char> m_bytes;
    std::size_t m_used = 0;
};

// An element iterator for one call, opened when first needed.
class Elements {
public:
    explicit Elements(const UCollator *collator) : m_collator(collator) {}
    ~Elements() {
        if (m_iterator) icu()->ucol_closeElements(m_iterator);
    }
    Elements(const Elements &) = delete;
    Elements &operator=(const Elements &) = delete;

    // The elements of a text with a weight on the first two levels.
    bool read(std::string_view text, std::vector<Element> &out) {
        out.clear();
        const std::u16string source = utf16(text);
        UErrorCode status = U_ZERO_ERROR;
        if (!m_iterator) {
            m_iterator = icu()->ucol_openElements(m_collator, source.data(),
                                                  static_cast<int32_t>(source.size()), &status);
        } else {
            icu()->ucol_setText(m_iterator, source.data(), static_cast<int32_t>(source.size()),
                                &status);
        }
        if (U_FAILURE(status)) return false;
        for (;;) {
            const int32_t value = icu()->ucol_next(m_iterator, &status);
            if (U_FAILURE(status)) return false;
            if (value == UCOL_NULLORDER) break;
            // A 64-bit element comes as two halves; the second is marked
            // by its two low-byte top bits and holds the lower bytes.
            const auto half = static_cast<std::uint32_t>(value);
            if ((half & 0xC0) == 0xC0 && !out.empty()) {
                out.back().primary |= half >> 16;
                out.back().secondary |= static_cast<std::uint16_t>((half >> 8) & 0xFF);
                continue;
            }
            out.push_back({half & 0xFFFF0000u, static_cast<std::uint16_t>(half & 0xFF00)});
        }
        std::erase_if(out, [](const Element &e) { return e.primary == 0 && e.secondary == 0; });
        return true;
    }

private:
    const UCollator *m_collator;
    UCollationElements *m_iterator = nullptr;
};

class Collation {
public:
    // Without the ICU libraries there is no collator, and names are in the
    // order of their bytes.
    Collation() {
        if (!icu()) return;
        UErrorCode status = U_ZERO_ERROR;
        m_collator = icu()->ucol_open("", &status);
        if (U_FAILURE(status)) {
            icu()->ucol_close(m_collator);
            m_collator = nullptr;
            return;
        }
        icu()->ucol_setStrength(m_collator, UCOL_SECONDARY);
        m_tableAgrees = buildTable() && tableAgreesWithIcu();
    }
    ~Collation() {
        if (m_collator) icu()->ucol_close(m_collator);
    }
    Collation(const Collation &) = delete;
    Collation &operator=(const Collation &) = delete;

    const UCollator *collator() const { return m_collator; }
    bool tableAgrees() const { return m_tableAgrees; }

    // Appends the primary key of a text. False when a weight cannot be
    // written (the caller then uses ICU's sort keys).
    bool appendPrimaryKey(KeyBuffer &keys, std::string_view text, Elements &elements,
                          std::vector<Element> &scratch) const {
        // Room for the longest table entry per byte, written without checks.
        char *const start = keys.room(text.size() * kMaxPrimaryBytes);
        char *out = start;
        for (std::size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const TableEntry *entry = nullptr;
            if (byte < 0x80) {
                ++i;
                entry = &m_table[byte];
                if (!entry->covered) entry = nullptr;
            } else {
                entry = entryFor(nextCodePoint(text, i));
            }
            if (!entry) {
                if (!elements.read(text, scratch)) return false;
                std::string primary;
                for (const Element &e : scratch)
                    if (e.primary != 0 && !appendPrimary(primary, e.primary)) return false;
                std::memcpy(keys.room(primary.size()), primary.data(), primary.size());
                keys.add(primary.size());
                return true;
            }
            std::memcpy(out, entry->primaryBytes.data(), entry->primaryBytes.size());
            out += entry->primaryLength;
        }
        keys.add(static_cast<std::size_t>(out - start));
        return true;
    }

    // The secondary weights of a text, in order.
    bool secondaries(std::string_view text, Elements &elements, std::vector<Element> &scratch,
                     std::vector<std::uint16_t> &out) const {
        out.clear();
        for (std::size_t i = 0; i < text.size();) {
            const TableEntry *entry = entryFor(nextCodePoint(text, i));
            if (!entry) {
                out.clear();
                if (!elements.read(text, scratch)) return false;
                for (const Element &e : scratch)
                    if (e.secondary != 0) out.push_back(e.secondary);
                return true;
            }
            for (std::size_t k = 0; k < entry->elementCount; ++k)
                if (entry->elements[k].secondary != 0) out.push_back(entry->elements[k].secondary);
        }
        return true;
    }

    // The first primary weight of a character, 0 for none.
    std::uint32_t firstPrimary(char32_t c) const {
        if (const TableEntry *entry = entryFor(c)) {
            for (std::size_t k = 0; k < entry->elementCount; ++k)
                if (entry->elements[k].primary != 0) return entry->elements[k].primary;
            return 0;
        }
        std::string text;
        appendUtf8(text, c);
        Elements elements(m_collator);
        std::vector<Element> read;
        if (!elements.read(text, read)) return 0;
        for (const Element &e : read)
            if (e.primary != 0) return e.primary;
        return 0;
    }

private:
    const TableEntry *entryFor(char32_t c) const {
        const int index = tableIndex(c);
        if (index < 0 || !m_table[static_cast<std::size_t>(index)].covered) return nullptr;
        return &m_table[static_cast<std::size_t>(index)];
    }

    // Reads each table character's elements alone. A character that
    // follows a table character in a contraction ('·' in "L·") or in a
    // preceding context is left to the iterator, as is one that starts with
    // a combining mark; the characters before it keep their own elements.
    bool buildTable() {
        m_table.assign(kTableSize, TableEntry{});
        Elements elements(m_collator);
        std::vector<Element> read;
        for (std::size_t index = 0; index < kTableSize; ++index) {
            const char32_t c = tableCharacter(index);
            if (icu()->u_getIntPropertyValue(static_cast<UChar32>(c),
                                             UCHAR_LEAD_CANONICAL_COMBINING_CLASS) != 0)
                continue;
            std::string text;
            appendUtf8(text, c);
            if (!elements.read(text, read)) return false;
            if (read.size() > kMaxTableElements) continue;
            TableEntry &entry = m_table[index];
            std::string primary;
            for (const Element &e : read)
                if (e.primary != 0 && !appendPrimary(primary, e.primary)) return false;
            std::copy(primary.begin(), primary.end(), entry.primaryBytes.begin());
            entry.primaryLength = static_cast<std::uint8_t>(primary.size());
            std::copy(read.begin(), read.end(), entry.elements.begin());
            entry.elementCount = static_cast<std::uint8_t>(read.size());
            entry.covered = true;
        }
        UErrorCode status = U_ZERO_ERROR;
        USet *contractions = icu()->uset_openEmpty();
        icu()->ucol_getContractionsAndExpansions(m_collator, contractions, nullptr, true, &status);
        if (U_SUCCESS(status)) {
            const int32_t items = icu()->uset_getItemCount(contractions);
            for (int32_t item = 0; item < items; ++item) {
                UChar32 first = 0;
                UChar32 last = 0;
                std::array<UChar, 64> text{};
                UErrorCode itemStatus = U_ZERO_ERROR;
                const int32_t length =
                    icu()->uset_getItem(contractions, item, &first, &last, text.data(),
                                        static_cast<int32_t>(text.size()), &itemStatus);
                if (U_FAILURE(itemStatus) || length <= 0) continue;
                // A text with a first character outside the table goes to
                // the iterator anyway.
                int32_t offset = 0;
                UChar32 head = 0;
                U16_NEXT(text.data(), offset, length, head);
                if (tableIndex(static_cast<char32_t>(head)) < 0) continue;
                while (offset < length) {
                    UChar32 c = 0;
                    U16_NEXT(text.data(), offset, length, c);
                    if (const int index = tableIndex(static_cast<char32_t>(c)); index >= 0)
                        m_table[static_cast<std::size_t>(index)].covered = false;
                }
            }
        }
        icu()->uset_close(contractions);
        if (U_FAILURE(status)) return false;
        // Keys put weights one after the other, so no weight may be the
        // start of another.
        std::vector<std::string> weights;
        for (const TableEntry &entry : m_table) {
            for (std::size_t k = 0; k < entry.elementCount; ++k) {
                std::string bytes;
                if (entry.elements[k].primary != 0 &&
                    appendPrimary(bytes, entry.elements[k].primary))
                    weights.push_back(bytes);
            }
        }
        std::sort(weights.begin(), weights.end());
        weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
        for (std::size_t k = 1; k < weights.size(); ++k)
            if (weights[k].starts_with(weights[k - 1])) return false;
        return true;
    }

    // Sorts the table characters by their table weights and asks ICU
    // whether each neighbour pair is in that order.
    bool tableAgreesWithIcu() const {
        std::vector<std::size_t> covered;
        for (std::size_t index = 0; index < kTableSize; ++index)
            if (m_table[index].covered) covered.push_back(index);
        const auto compareEntries = [&](std::size_t a, std::size_t b) {
            const TableEntry &x = m_table[a];
            const TableEntry &y = m_table[b];
            const std::string_view px(x.primaryBytes.data(), x.primaryLength);
            const std::string_view py(y.primaryBytes.data(), y.primaryLength);
            if (const int c = px.compare(py); c != 0) return c;
            std::vector<std::uint16_t> sx, sy;
            for (std::size_t k = 0; k < x.elementCount; ++k)
                if (x.elements[k].secondary) sx.push_back(x.elements[k].secondary);
            for (std::size_t k = 0; k < y.elementCount; ++k)
                if (y.elements[k].secondary) sy.push_back(y.elements[k].secondary);
            return sx < sy ? -1 : sy < sx ? 1 : 0;
        };
        std::stable_sort(covered.begin(), covered.end(),
                         [&](std::size_t a, std::size_t b) { return compareEntries(a, b) < 0; });
        for (std::size_t k = 1; k < covered.size(); ++k) {
            const auto a = static_cast<UChar32>(tableCharacter(covered[k - 1]));
            const auto b = static_cast<UChar32>(tableCharacter(covered[k]));
            std::array<UChar, 2> ua{};
            std::array<UChar, 2> ub{};
            int32_t la = 0;
            int32_t lb = 0;
            UBool error = false;
            U16_APPEND(ua.data(), la, 2, a, error);
            U16_APPEND(ub.data(), lb, 2, b, error);
            if (error) return false;
            const int byIcu = icu()->ucol_strcoll(m_collator, ua.data(), la, ub.data(), lb);
            const int own = compareEntries(covered[k - 1], covered[k]);
            if ((byIcu < 0) != (own < 0) || (byIcu == 0) != (own == 0)) return false;
        }
        return true;
    }

    UCollator *m_collator = nullptr;
    std::vector<TableEntry> m_table;
    bool m_tableAgrees = false;
};

const Collation &collation() {
    static const Collation instance;
    return instance;
}

int compareBytes(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (common > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), common); c != 0) return c;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Eight bytes of a key from `from` on as one number in the same order (key
// bytes are never 0, so the zeros after a short key sort it first).
std::uint64_t keyHead(std::string_view key, std::size_t from) {
    std::uint64_t head = 0;
    for (std::size_t k = from; k < from + 8; ++k)
        head = (head << 8) | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
    return head;
}

// A key's first sixteen bytes ride along with its place in the buffer, so
// most comparisons never reach the buffer.
constexpr std::size_t kHeadBytes = 16;

struct Keyed {
    std::uint64_t head;
    std::uint64_t head2;
    std::uint32_t keyStart;
    std::uint32_t keyLength;
    std::uint32_t index;
};

Keyed keyed(std::string_view keys, std::size_t start, std::size_t length, std::size_t index) {
    const std::string_view key = keys.substr(start, length);
    return {keyHead(key, 0), keyHead(key, 8), static_cast<std::uint32_t>(start),
            static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(index)};
}

bool sameKey(const Keyed &a, const Keyed &b, std::string_view keys) {
    return a.head == b.head && a.head2 == b.head2 &&
           keys.substr(a.keyStart, a.keyLength) == keys.substr(b.keyStart, b.keyLength);
}

// Sorts by key, equal keys by position.
void sortByKey(std::vector<Keyed> &items, std::string_view keys) {
    std::sort(items.begin(), items.end(), [keys](const Keyed &a, const Keyed &b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.head2 != b.head2) return a.head2 < b.head2;
        if (a.keyLength > kHeadBytes && b.keyLength > kHeadBytes) {
            if (const int c =
                    compareBytes(keys.substr(a.keyStart + kHeadBytes, a.keyLength - kHeadBytes),
                                 keys.substr(b.keyStart + kHeadBytes, b.keyLength - kHeadBytes));
                c != 0)
                return c < 0;
        } else if (a.keyLength != b.keyLength) {
            return a.keyLength < b.keyLength;
        }
        return a.index < b.index;
    });
}

std::vector<std::uint32_t> positions(const std::vector<Keyed> &items) {
    std::vector<std::uint32_t> order(items.size());
    std::transform(items.begin(), items.end(), order.begin(),
                   [](const Keyed &k) { return k.index; });
    return order;
}

// The order of the bytes, where there is no collator.
std::vector<std::uint32_t> byteOrder(std::span<const std::string_view> texts) {
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
    return order;
}

} // namespace

std::vector<std::uint32_t> collationOrderByIcuKeys(std::span<const std::string_view> texts) {
    const UCollator *collator = collation().collator();
    if (!collator) return byteOrder(texts);
    std::string keys;
    std::vector<Keyed> items(texts.size());
    std::vector<uint8_t> key(256);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::u16string source = utf16(texts[i]);
        int32_t length = 0;
        for (;;) {
            length =
                icu()->ucol_getSortKey(collator, source.data(), static_cast<int32_t>(source.size()),
                                       key.data(), static_cast<int32_t>(key.size()));
            if (length <= static_cast<int32_t>(key.size())) break;
            key.resize(static_cast<std::size_t>(length));
        }
        const std::size_t start = keys.size();
        // The closing 00 is left out: a shorter key sorts first anyway.
        if (length > 1) keys.append(reinterpret_cast<const char *>(key.data()), length - 1);
        items[i] = {0, 0, static_cast<std::uint32_t>(start),
                    static_cast<std::uint32_t>(keys.size() - start), static_cast<std::uint32_t>(i)};
    }
    for (Keyed &item : items)
        item = keyed(keys, item.keyStart, item.keyLength, item.index);
    sortByKey(items, keys);
    return positions(items);
}

std::vector<std::uint32_t> collationOrder(std::span<const std::string_view> texts) {
    const Collation &c = collation();
    if (!c.collator()) return byteOrder(texts);
    if (!c.tableAgrees()) return collationOrderByIcuKeys(texts);

    Elements elements(c.collator());
    std::vector<Element> scratch;
    KeyBuffer keys(texts.size() * 48);
    std::vector<Keyed> items(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t start = keys.size();
        if (!c.appendPrimaryKey(keys, texts[i], elements, scratch))
            return collationOrderByIcuKeys(texts);
        items[i] = keyed(keys.view(), start, keys.size() - start, i);
    }
    const std::string_view allKeys = keys.view();
    sortByKey(items, allKeys);

    // Texts with equal primary keys, already in position order: by their
    // secondary weights.
    std::vector<std::uint32_t> order = positions(items);
    struct Tied {
        std::vector<std::uint16_t> secondaries;
        std::uint32_t index;
    };
    std::vector<Tied> run;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && sameKey(items[end], items[first], allKeys))
            ++end;
        if (end - first > 1) {
            run.assign(end - first, {});
            for (std::size_t k = first; k < end; ++k) {
                Tied &tied = run[k - first];
                tied.index = items[k].index;
                if (!c.secondaries(texts[tied.index], elements, scratch, tied.secondaries))
                    return collationOrderByIcuKeys(texts);
            }
            std::stable_sort(run.begin(), run.end(), [](const Tied &a, const Tied &b) {
                return a.secondaries < b.secondaries;
            });
            for (std::size_t k = first; k < end; ++k)
                order[k] = run[k - first].index;
        }
        first = end;
    }
    return order;
}

bool collationTableInUse() {
    return collation().tableAgrees();
}

std::string primaryKey(std::string_view text) {
    const Collation &c = collation();
    if (!c.collator()) return {};
    Elements elements(c.collator());
    std::vector<Element> scratch;
    if (c.tableAgrees()) {
        KeyBuffer keys(text.size() * kMaxPrimaryBytes + 1);
        if (c.appendPrimaryKey(keys, text, elements, scratch)) return std::string(keys.view());
    }
    std::string key;
    if (!elements.read(text, scratch)) return {};
    for (const Element &e : scratch)
        if (e.primary != 0 && !appendPrimary(key, e.primary)) return {};
    return key;
}

int collate(std::string_view a, std::string_view b) {
    const UCollator *collator = collation().collator();
    if (!collator) return compareBytes(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        icu()->ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return compareBytes(a, b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

char32_t baseLetter(char32_t c) {
    const Collation &coll = collation();
    if (c < 0x80 || !coll.collator() || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return c;
    const std::uint32_t primary = coll.firstPrimary(c);
    if (primary == 0) return c;
    for (char32_t k = 0; k < 26; ++k) {
        if (coll.firstPrimary(U'a' + k) == primary)
            return (icu()->u_islower(static_cast<UChar32>(c)) ? U'a' : U'A') + k;
    }
    return c;
}

} // namespace kinloft
