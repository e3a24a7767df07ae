#pragma once
// The numbers of individual and family records whose identifiers do not fit
// Kinloft's numbering ("@I0000@", "@PERSON1@", "@I40000@"): such records get
// the free numbers after the highest one that fits, in file order, then the
// free numbers below it, and every link to them follows. A number that a
// link of the file names is never given to another record. An identifier fits as "I<n>" (individuals) or "F<n>"
// (families), either letter case, with n from 1 and n plus the offset of an
// append at most 32767, and no other record claimed n first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kinloft {

enum class RecordKindLetter : char { individual = 'I', family = 'F' };

// The number of an identifier written as `letter` + digits (either letter
// case), or -1; numbers above 32767 read as 32768.
long identifierNumber(std::string_view id, RecordKindLetter letter);

// Whether the identifier reads as its number without a table: the letter,
// digits without leading zeros, 1 <= n and n + offset <= 32767.
bool isPlainIdentifier(std::string_view id, RecordKindLetter letter, int offset);

// The identifier of a record line ("0 @I12@ INDI" gives "I12") or of a link
// value ("@F3@" gives "F3"); nullopt when there is no "@...@".
std::optional<std::string_view> identifierOf(std::string_view text);

class RecordNumbers {
public:
    // Records in file order; a record without an identifier is named by its
    // line ("#<line>").
    void addRecord(RecordKindLetter kind, std::string_view id, long line);
    // A link of the file ("1 HUSB @I2@"): the number it reads as is kept for
    // the record it names, even when that record is not in the file.
    void addLink(RecordKindLetter kind, std::string_view id);
    // Gives every record its number; records past 32767 get none.
    void assign(int individualOffset, int familyOffset);

    // The number of the record with that identifier; 0 when there is none
    // or no number was left for it.
    std::int16_t numberOf(RecordKindLetter kind, std::string_view id) const;
    // Whether the record with that identifier was given a new number.
    bool isRenumbered(RecordKindLetter kind, std::string_view id) const;
    // Whether the record with that identifier found no number left.
    bool isBeyondNumbers(RecordKindLetter kind, std::string_view id) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Entry {
        std::int16_t number = 0;
        bool renumbered = false;
        bool beyond = false; // no number was left
    };
    struct Table {
        std::vector<std::pair<std::string, long>> order;
        std::vector<long> linked; // the numbers links read as
        std::unordered_map<std::string, Entry, Hash, std::equal_to<>> numbers;
    };
    Table &table(RecordKindLetter kind) { return kind == RecordKindLetter::individual ? m_individuals : m_families; }
    const Table &table(RecordKindLetter kind) const {
        return kind == RecordKindLetter::individual ? m_individuals : m_families;
    }
    static void assignTable(Table &table, RecordKindLetter kind, int offset);

    Table m_individuals;
    Table m_families;
};

} // namespace kinloft
