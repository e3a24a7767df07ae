#pragma once
// The name index behind the find: every word of every individual's
// forenames, surname, alias and religious/foreign name, read once after a
// load and kept current one individual at a time as the forms store,
// create and delete. A query is any text: each of its words must be the
// start of one of the person's name words (in any order, letter case and
// accents ignored as the alphabetic list ignores them), or the query is an
// individual number ("1234", "I1234"). A word that starts no name word at
// all is taken by sound: it finds the surnames with its Daitch-Mokotoff
// code.

#include "core/database.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kinloft {

// How well a person matches; the results come in this order.
enum class MatchKind : std::uint8_t {
    exact,  // every word of the query is a whole name word
    prefix, // every word starts a name word
    sound,  // some word only sounds like the surname
};

struct FoundPerson {
    std::int16_t number = 0;
    MatchKind kind = MatchKind::exact;
    // The alphabetic list's line with the birth and death years after it
    // (and the sound mark for a sound match).
    std::string line;
};

struct FindResult {
    std::vector<FoundPerson> people; // the first `limit`, best first
    std::size_t total = 0;           // every person who matches
};

constexpr std::size_t kFindLimit = 50;

// "1900-1975", "1900-", "-1975" or "" from the first year of each date.
std::string lifeYears(const Individual &ind);
// The line of a found person: the alphabetic list's line, then the life
// years, and the sound mark for a sound match.
std::string resultLine(const Database &db, std::int16_t n, MatchKind kind);

class NameIndex {
public:
    // Reads every individual of the Database.
    void build(const Database &db);
    // Individual n as it is now (a new number, a changed name, a deletion);
    // numbers up to lastIndividual that are new to the index come in too.
    void update(const Database &db, std::int16_t n);
    void clear();
    bool built() const { return m_built; }

    FindResult find(const Database &db, std::string_view query,
                    std::size_t limit = kFindLimit) const;

    // Same words for every individual, and the same order.
    bool sameAs(const NameIndex &other) const;

    // The bytes the index holds on the heap.
    std::size_t memoryBytes() const;

private:
    struct Word {
        std::string key;          // primaryKey of the word
        std::uint32_t soundFirst; // into m_sounds, read once the word is a surname
        std::uint8_t soundCount;
        bool soundRead;
    };
    struct Person {
        std::uint32_t first = 0; // into m_occurrences
        std::uint16_t count = 0;
    };
    // An occurrence: a word id, with this bit when it is a surname word.
    static constexpr std::uint32_t kSurnameBit = 0x80000000u;

    std::uint32_t wordId(const std::string &text);
    void readPerson(const Database &db, int n, std::vector<std::string> &scratch);
    void place(const Database &db, std::int16_t n);

    bool m_built = false;
    std::vector<Word> m_words;
    std::unordered_map<std::string, std::uint32_t> m_byText;
    // Word ids in the order of their keys, so the words a query word starts
    // are side by side.
    std::vector<std::uint32_t> m_sorted;
    std::vector<std::uint32_t> m_sounds;
    std::vector<Person> m_people; // by individual number
    std::vector<std::uint32_t> m_occurrences;
    std::size_t m_unusedOccurrences = 0;
    // Individual numbers in the alphabetic list's order, and each number's
    // place in it.
    std::vector<std::int16_t> m_order;
    std::vector<std::uint16_t> m_place;
};

} // namespace kinloft
