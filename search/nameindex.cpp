/*
 * Builds and queries an in-memory word index over every individual's name fields. build reads each
 * individual through readPerson. readPerson interns each word through wordId into m_words and
 * m_byText, and appends the word ids to m_occurrences as one slice per person; surname words also
 * get their sound codes in m_sounds. Once built, m_sorted holds word ids in key order for prefix
 * lookups, and m_order and m_place hold the alphabetic list's order. update re-reads one person,
 * re-places them and compacts stale slices. find marks which words answer each query word, then
 * walks people in list order into exact, prefix and sound buckets.
 */
#include "search/nameindex.h"

#include "core/collation.h"
#include "core/listlines.h"
#include "core/text.h"
#include "search/namewords.h"
#include "search/searchtexts.h"
#include "search/soundcode.h"

#include <algorithm>
#include <charconv>

namespace kinloft {

namespace {

// The first run of three or four digits that stands alone ("ABT 1900" and
// "12/03/1900" give 1900), empty when there is none.
std::string_view firstYear(std::string_view date) {
    // Digit runs are taken whole, and a run of any other length is skipped, so a year is never cut
    // out of a longer number: "12" and "03" of "12/03/1900" are passed over, and "19001" gives
    // nothing.
    for (std::size_t i = 0; i < date.size();) {
        if (date[i] < '0' || date[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < date.size() && date[end] >= '0' && date[end] <= '9')
            ++end;
        if (end - i == 3 || end - i == 4) return date.substr(i, end - i);
        i = end;
    }
    return {};
}

template <std::size_t Width> std::string_view fieldText(const FixedText<Width> &field) {
    return field.empty() ? std::string_view() : field.view();
}

// "1234", "I1234" or "i1234": the number, else 0.
long long queryNumber(const std::vector<std::string> &words) {
    // Only a single-word query can be a number; "I 1234" splits into two words and is searched as
    // names.
    if (words.size() != 1) return 0;
    std::string_view word = words[0];
    if (!word.empty() && (word[0] == 'I' || word[0] == 'i')) word.remove_prefix(1);
    // "I" alone, "" and anything over six characters give 0, and 0 also means "not a number", so
    // "0" and "I0" are searched as names.
    if (word.empty() || word.size() > 6) return 0;
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A word that only starts with digits fails here: for "12a", from_chars stops before 'a', so
    // end falls short.
    if (error != std::errc() || end != word.data() + word.size()) return 0;
    return value;
}

} // namespace

// The years stand in a column of their own after the number's (the line
// is cut back to its text when there are none).
std::string resultLine(const Database &db, std::int16_t n, MatchKind kind) {
    std::string line = alphabeticLine(db, n);
    // Without a slot for n, db.individual is not called and the years are left empty.
    const std::string years = db.hasIndividualSlot(n) ? lifeYears(db.individual(n)) : "";
    if (years.empty())
        line.resize(rightTrimmed(line).size());
    else
        line += " " + years;
    if (kind == MatchKind::sound) line += kSoundMatchMark;
    return line;
}

std::string lifeYears(const Individual &ind) {
    const std::string_view born = firstYear(fieldText(ind.birthDate));
    const std::string_view died = firstYear(fieldText(ind.deathDate));
    if (born.empty() && died.empty()) return {};
    return std::string(born) + "-" + std::string(died);
}

std::string matchCountText(std::size_t total, std::size_t shown) {
    // matchCountText(120, 50) gives "120 people match; the first 50 are shown". When shown equals
    // total the tail is left off. A total of 0 gives "0 people match", though the find box shows
    // noMatchText in that case.
    if (total == 1) return "1 person matches";
    std::string text = std::to_string(total) + " people match";
    if (shown < total) text += "; the first " + std::to_string(shown) + " are shown";
    return text;
}

// Assigning a fresh NameIndex empties every store and sets m_built back to false.
void NameIndex::clear() {
    *this = NameIndex();
}

// Words are interned by their exact text, so two spellings sharing one primaryKey get separate
// ids. find still treats them alike because it compares keys, not ids. A new word starts with no
// sound codes.
std::uint32_t NameIndex::wordId(const std::string &text) {
    if (const auto found = m_byText.find(text); found != m_byText.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(m_words.size());
    m_words.push_back(Word{primaryKey(text), 0, 0, false});
    m_byText.emplace(text, id);
    // After the build a new word goes straight to its place.
    if (m_built) {
        // upper_bound puts the new id after existing words with an equal key. This keeps m_sorted
        // in key order, so find's prefix walk sees the new word.
        const auto at = std::upper_bound(
            m_sorted.begin(), m_sorted.end(), id, [this](std::uint32_t a, std::uint32_t b) {
                return m_words[a].key < m_words[b].key;
            });
        m_sorted.insert(at, id);
    }
    return id;
}

void NameIndex::readPerson(const Database &db, int n, std::vector<std::string> &scratch) {
    // Any earlier slice of this person is abandoned and counted in m_unusedOccurrences for
    // compaction. The new slice starts at the end of the store, so a missing or unused individual
    // ends with count 0, which find skips.
    Person &person = m_people[static_cast<std::size_t>(n)];
    m_unusedOccurrences += person.count;
    person = Person{static_cast<std::uint32_t>(m_occurrences.size()), 0};
    if (!db.hasIndividualSlot(n)) return;
    const Individual &ind = db.individual(n);
    if (!ind.inUse()) return;
    scratch.clear();
    appendNameWords(fieldText(ind.surname), scratch);
    // The words before this index came from the surname; only they get kSurnameBit.
    const std::size_t surnameWords = scratch.size();
    appendNameWords(fieldText(ind.forenames), scratch);
    appendNameWords(ind.alias.view(), scratch);
    appendNameWords(ind.foreignName.view(), scratch);
    // Person::count is 16 bits wide, so any words past 65535 are dropped.
    const std::size_t count = std::min<std::size_t>(scratch.size(), 0xFFFF);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t id = wordId(scratch[k]);
        m_occurrences.push_back(id | (k < surnameWords ? kSurnameBit : 0u));
        // Only surnames are found by their sound.
        if (k < surnameWords && !m_words[id].soundRead) {
            Word &word = m_words[id];
            word.soundRead = true;
            word.soundFirst = static_cast<std::uint32_t>(m_sounds.size());
            for (const std::uint32_t code : soundCodes(scratch[k])) {
                m_sounds.push_back(code);
                ++word.soundCount;
            }
        }
    }
    m_people[static_cast<std::size_t>(n)].count = static_cast<std::uint16_t>(count);
}

void NameIndex::build(const Database &db) {
    clear();
    // Slot 0 stays unused so m_people is indexed by individual number. A negative lastIndividual
    // counts as 0 and leaves no one to read.
    const int last = std::max<int>(db.lastIndividual, 0);
    m_people.assign(static_cast<std::size_t>(last) + 1, Person{});
    m_occurrences.reserve(static_cast<std::size_t>(last) * 4);
    std::vector<std::string> scratch;
    for (int n = 1; n <= last; ++n)
        readPerson(db, n, scratch);
    m_unusedOccurrences = 0;
    // m_sorted is filled here by one full sort. Because m_built is set only at the end, wordId
    // does not insert into m_sorted during the reads above.
    m_sorted.resize(m_words.size());
    for (std::uint32_t id = 0; id < m_sorted.size(); ++id)
        m_sorted[id] = id;
    std::sort(m_sorted.begin(), m_sorted.end(), [this](std::uint32_t a, std::uint32_t b) {
        return m_words[a].key < m_words[b].key;
    });
    m_order = alphabeticOrder(db);
    // m_place gives each number its index in m_order, so place can usually find a person without a
    // linear search.
    m_place.assign(m_order.size() + 1, 0);
    for (std::size_t k = 0; k < m_order.size(); ++k)
        m_place[static_cast<std::size_t>(m_order[k])] = static_cast<std::uint16_t>(k);
    m_built = true;
}

// Takes n out of the order and puts it back where its line sorts now.
void NameIndex::place(const Database &db, std::int16_t n) {
    const auto number = static_cast<std::size_t>(n);
    auto was = m_order.end();
    // The m_place hint is checked against m_order before use, because earlier inserts in the same
    // update shift later entries. When the hint is stale or out of range, a linear find is used.
    // If n is not in the order at all, nothing is erased and n is only inserted.
    if (number < m_place.size() && m_place[number] < m_order.size() &&
        m_order[m_place[number]] == n)
        was = m_order.begin() + m_place[number];
    else
        was = std::find(m_order.begin(), m_order.end(), n); // places moved since
    if (was != m_order.end()) m_order.erase(was);
    const std::string line = alphabeticLine(db, n);
    // Every comparison rebuilds the compared entry's alphabeticLine from db. Equal lines put n
    // after those already there.
    const auto at = std::upper_bound(m_order.begin(), m_order.end(), line,
                                     [&db](const std::string &a, std::int16_t b) {
                                         return alphabeticLineLess(a, alphabeticLine(db, b));
                                     });
    m_order.insert(at, n);
}

void NameIndex::update(const Database &db, std::int16_t n) {
    // Nothing changes before a build, or for a number outside 1..lastIndividual. A deleted
    // individual stays in m_order with count 0, which find skips.
    if (!m_built) return;
    const int last = std::max<int>(db.lastIndividual, 0);
    if (n < 1 || n > last) return;
    std::vector<std::string> scratch;
    const int known = static_cast<int>(m_people.size()) - 1;
    if (last > known) m_people.resize(static_cast<std::size_t>(last) + 1, Person{});
    // Numbers created since the index last grew are read and placed here. n is skipped in this
    // loop so it is read only once, below.
    for (int m = known + 1; m <= last; ++m) {
        if (m == n) continue;
        readPerson(db, m, scratch);
        place(db, static_cast<std::int16_t>(m));
    }
    readPerson(db, n, scratch);
    place(db, n);
    // Rebuilt after all inserts, since each insert shifted the places of everyone after it.
    m_place.assign(m_order.size() + 1, 0);
    for (std::size_t k = 0; k < m_order.size(); ++k)
        m_place[static_cast<std::size_t>(m_order[k])] = static_cast<std::uint16_t>(k);
    // The words a person had before are left behind; once they are most
    // of the store, the live ones are copied together.
    if (m_unusedOccurrences > 4096 && m_unusedOccurrences > m_occurrences.size() / 2) {
        std::vector<std::uint32_t> live;
        live.reserve(m_occurrences.size() - m_unusedOccurrences);
        for (Person &person : m_people) {
            const auto first = static_cast<std::uint32_t>(live.size());
            live.insert(live.end(), m_occurrences.begin() + person.first,
                        m_occurrences.begin() + person.first + person.count);
            person.first = first;
        }
        m_occurrences = std::move(live);
        m_unusedOccurrences = 0;
    }
}

FindResult NameIndex::find(const Database &db, std::string_view query, std::size_t limit) const {
    // A query with no words returns an empty result. A number query returns at most that one
    // person, and only if in use; it never falls back to a name search.
    FindResult result;
    std::vector<std::string> words;
    appendNameWords(query, words);
    if (words.empty()) return result;

    if (const long long number = queryNumber(words); number > 0) {
        if (number <= db.lastIndividual && db.hasIndividualSlot(static_cast<int>(number)) &&
            db.individual(static_cast<int>(number)).inUse()) {
            result.total = 1;
            if (limit > 0) {
                const auto n = static_cast<std::int16_t>(number);
                result.people.push_back({n, MatchKind::exact, resultLine(db, n, MatchKind::exact)});
            }
        }
        return result;
    }

    // For each query word, how each name word answers it: 0 not at all,
    // 1 exact, 2 as its start, 3 by sound (surnames only).
    const std::size_t wordCount = m_words.size();
    // One byte per pair of query word and index word: three query words against 20000 index words
    // take 60000 bytes.
    std::vector<std::uint8_t> answers(words.size() * wordCount, 0);
    for (std::size_t q = 0; q < words.size(); ++q) {
        std::uint8_t *answer = answers.data() + q * wordCount;
        const std::string key = primaryKey(words[q]);
        bool any = false;
        if (!key.empty()) {
            // With m_sorted in key order, every key that starts with the query key lies in one run
            // beginning at lower_bound. The walk ends at the first key that does not start with
            // it. An equal length means a whole word (1); a longer key is a prefix match (2).
            auto it = std::lower_bound(
                m_sorted.begin(), m_sorted.end(), key,
                [this](std::uint32_t id, const std::string &k) { return m_words[id].key < k; });
            for (; it != m_sorted.end() && m_words[*it].key.starts_with(key); ++it) {
                answer[*it] = m_words[*it].key.size() == key.size() ? 1 : 2;
                any = true;
            }
        }
        // Sound is tried only for a query word that starts no name word at all. Its codes are
        // searched with binary_search, which needs soundCodes to return them sorted.
        if (any) continue;
        const std::vector<std::uint32_t> codes = soundCodes(words[q]);
        if (codes.empty()) continue;
        for (std::uint32_t id = 0; id < wordCount; ++id) {
            const Word &word = m_words[id];
            for (std::uint8_t k = 0; k < word.soundCount; ++k)
                if (std::binary_search(codes.begin(), codes.end(), m_sounds[word.soundFirst + k])) {
                    answer[id] = 3;
                    break;
                }
        }
    }

    // People in the alphabetic list's order, into one bucket per kind.
    std::vector<std::int16_t> buckets[3];
    // Visiting people in m_order leaves each bucket in alphabetic order.
    for (const std::int16_t n : m_order) {
        const Person &person = m_people[static_cast<std::size_t>(n)];
        if (person.count == 0) continue;
        // worst keeps the poorest of the per-query-word best answers: a person with 1 for one
        // query word and 2 for another is a prefix match. -1 marks a query word answered by none
        // of the person's words and ends the loop.
        int worst = 0;
        for (std::size_t q = 0; q < words.size() && worst >= 0; ++q) {
            const std::uint8_t *answer = answers.data() + q * wordCount;
            int best = 0;
            for (std::uint32_t k = person.first; k < person.first + person.count; ++k) {
                const std::uint32_t occurrence = m_occurrences[k];
                const std::uint8_t a = answer[occurrence & ~kSurnameBit];
                // A sound answer only counts on an occurrence with kSurnameBit, so the same word
                // used as a forename does not match by sound. A lower answer is better, and 1 ends
                // the scan.
                if (a == 0 || (a == 3 && (occurrence & kSurnameBit) == 0)) continue;
                if (best == 0 || a < best) best = a;
                if (best == 1) break;
            }
            if (best == 0)
                worst = -1;
            else
                worst = std::max(worst, best);
        }
        if (worst <= 0) continue;
        ++result.total;
        auto &bucket = buckets[worst - 1];
        // Every match adds to total, but each bucket keeps at most limit people, enough to fill
        // the list even when all come from one kind.
        if (bucket.size() < limit) bucket.push_back(n);
    }
    // Buckets 0, 1 and 2 hold worst 1, 2 and 3 and are cast to exact, prefix and sound in that
    // order, filling the result best kind first up to limit.
    for (int kind = 0; kind < 3; ++kind)
        for (const std::int16_t n : buckets[kind]) {
            if (result.people.size() >= limit) break;
            const auto matched = static_cast<MatchKind>(kind);
            result.people.push_back({n, matched, resultLine(db, n, matched)});
        }
    return result;
}

bool NameIndex::sameAs(const NameIndex &other) const {
    // Words are compared by key and surname bit, not by id or offset, so indexes that interned
    // words in a different order still compare equal.
    if (m_built != other.m_built || m_order != other.m_order ||
        m_people.size() != other.m_people.size())
        return false;
    for (std::size_t n = 0; n < m_people.size(); ++n) {
        const Person &a = m_people[n];
        const Person &b = other.m_people[n];
        if (a.count != b.count) return false;
        for (std::uint16_t k = 0; k < a.count; ++k) {
            const std::uint32_t x = m_occurrences[a.first + k];
            const std::uint32_t y = other.m_occurrences[b.first + k];
            if ((x & kSurnameBit) != (y & kSurnameBit) ||
                m_words[x & ~kSurnameBit].key != other.m_words[y & ~kSurnameBit].key)
                return false;
        }
    }
    return true;
}

std::size_t NameIndex::memoryBytes() const {
    // An estimate from capacities. A string of capacity 15 or less is taken to fit inside its
    // object; a longer one adds its buffer and terminator.
    std::size_t bytes = m_words.capacity() * sizeof(Word) + m_sorted.capacity() * 4 +
                        m_sounds.capacity() * 4 + m_people.capacity() * sizeof(Person) +
                        m_occurrences.capacity() * 4 + m_order.capacity() * 2 +
                        m_place.capacity() * 2;
    for (const Word &word : m_words)
        if (word.key.capacity() > 15) bytes += word.key.capacity() + 1;
    // The text table: a node per word with its text, and the buckets.
    for (const auto &[text, id] : m_byText)
        bytes += sizeof(void *) * 2 + sizeof(std::pair<const std::string, std::uint32_t>) +
                 (text.capacity() > 15 ? text.capacity() + 1 : 0);
    bytes += m_byText.bucket_count() * sizeof(void *);
    return bytes;
}

} // namespace kinloft
