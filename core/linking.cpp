/*
 * Carries out the marriage and child edits of data entry on a Database, keeping the family side
 * and the individual side of each link in step. Each operation that returns a LinkResult validates
 * its arguments first and returns a refusal naming the person, and where given the family, before
 * it writes anything. The void operations do nothing on bad input. Partner lists and child lists
 * are 1-based arrays with a count and are kept packed. Removals shift later entries up and zero
 * the freed last place, and moves rotate entries within the counted places.
 */
#include "core/linking.h"

#include <algorithm>

namespace kinloft {

namespace {

// A number counts as an individual only inside 1..lastIndividual and with a slot in the database,
// so 0 is never valid.
bool validIndividual(const Database &db, std::int16_t n) {
    return n >= 1 && n <= db.lastIndividual && db.hasIndividualSlot(n);
}

bool validFamily(const Database &db, std::int16_t f) {
    return f >= 1 && f <= db.lastFamily && db.hasFamilySlot(f);
}

// Partner 0 means no partner and is never full, so callers may pass an empty place. Any other
// number must already have been checked as valid.
bool fullOfMarriages(const Database &db, std::int16_t n) {
    return n != 0 && db.individual(n).marriageCount >= kMaxMarriages;
}

// Moves the entry at `from` to `to` (1-based, both within 1..count); the
// entries between shift one place towards `from`.
template <std::size_t N>
void moveEntry(std::array<std::int16_t, N> &slots, int count, int from, int to) {
    // Example: with slots a b c d e at 1..5, moving from 2 to 4 rotates b c d into c d b, giving a
    // c d b e. Moving from 4 to 2 rotates b c d into d b c, giving a d b c e.
    if (from < 1 || to < 1 || from > count || to > count || from == to) return;
    const auto begin = slots.begin();
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
}

} // namespace

bool isMalePartner(const Individual &ind) {
    return ind.sex == 'M' || ind.sex == 'm';
}

std::int16_t partnerOf(const Database &db, std::int16_t p, std::int16_t f) {
    // A family without a slot has no partners.
    if (!db.hasFamilySlot(f)) return 0;
    const Family &fam = db.family(f);
    if (p != 0 && fam.husband == p) return fam.wife;
    if (p != 0 && fam.wife == p) return fam.husband;
    // When p holds neither place, or is 0, the answer is the occupant of the place p's sex would
    // not take. That is the wife for a male p, and otherwise the husband, including when p has no
    // slot.
    const bool male = db.hasIndividualSlot(p) && isMalePartner(db.individual(p));
    return male ? fam.wife : fam.husband;
}

LinkResult createFamily(Database &db, std::int16_t husband, std::int16_t wife,
                        std::span<const std::int16_t> children) {
    // Existence is checked before fullness, because fullOfMarriages reads the individual.
    for (std::int16_t partner : {husband, wife}) {
        if (partner != 0 && !validIndividual(db, partner)) return {LinkStatus::notLinked, partner};
        if (fullOfMarriages(db, partner)) return {LinkStatus::tooManyMarriages, partner};
    }
    // The same person in both places is refused. Two empty places are allowed.
    if (husband != 0 && husband == wife) return {LinkStatus::notLinked, husband};
    if (children.size() > static_cast<std::size_t>(kMaxChildren))
        return {LinkStatus::tooManyChildren};
    // Each child must exist, have no parent family, and not appear earlier in the span. Only
    // positions before i are searched, so the second of two equal numbers is the one reported.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::int16_t child = children[i];
        if (!validIndividual(db, child)) return {LinkStatus::notLinked, child};
        const bool repeated = std::find(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(i),
                                        child) != children.begin() + static_cast<std::ptrdiff_t>(i);
        if (db.individual(child).parentFamily != 0 || repeated)
            return {LinkStatus::alreadyAChild, child};
    }
    // Every check comes before the first write, so a refusal leaves the database as it was.
    if (db.lastFamily >= kMaxNumber) return {LinkStatus::noNumberLeft};

    // The new family always takes lastFamily + 1, whatever families were emptied before.
    const auto f = static_cast<std::int16_t>(db.lastFamily + 1);
    db.makeRoomForFamily(f);
    db.lastFamily = f;
    Family &fam = db.family(f);
    fam.husband = husband;
    fam.wife = wife;
    // An empty partner place gets no marriage entry.
    if (husband != 0) db.addMarriage(husband, f);
    if (wife != 0) db.addMarriage(wife, f);
    for (std::int16_t child : children)
        db.addChild(f, child);
    return {LinkStatus::done, 0, f};
}

LinkResult addPartnership(Database &db, std::int16_t p, std::int16_t c) {
    // p == c would put p in both places. c may be 0 for an empty place, and createFamily checks c
    // and both marriage counts.
    if (!validIndividual(db, p) || p == c) return {LinkStatus::notLinked, p};
    if (isMalePartner(db.individual(p))) return createFamily(db, p, c);
    return createFamily(db, c, p);
}

LinkResult replacePartner(Database &db, std::int16_t p, std::int16_t f, std::int16_t n) {
    if (!validFamily(db, f) || p == 0) return {LinkStatus::notLinked, p, f};
    Family &fam = db.family(f);
    if (fam.husband != p && fam.wife != p) return {LinkStatus::notLinked, p, f};
    // p is known to hold one of the places here, so partnerOf returns the occupant of the other
    // place.
    const std::int16_t old = partnerOf(db, p, f);
    // Putting back the same partner, including 0 for 0, changes nothing and still succeeds.
    if (n == old) return {LinkStatus::done, 0, f};
    if (n == p || (n != 0 && !validIndividual(db, n))) return {LinkStatus::notLinked, n, f};
    if (fullOfMarriages(db, n)) return {LinkStatus::tooManyMarriages, n, f};
    // n takes the place opposite p, so p's own place and list are untouched.
    if (fam.husband == p)
        fam.wife = n;
    else
        fam.husband = n;
    // n gains f before old loses it. When old is 0 the removal does nothing.
    if (n != 0) db.addMarriage(n, f);
    removeFamilyFromList(db, old, f);
    return {LinkStatus::done, 0, f};
}

void removeFamilyFromList(Database &db, std::int16_t x, std::int16_t f) {
    if (x == 0 || !db.hasIndividualSlot(x)) return;
    Individual &ind = db.individual(x);
    const int count = std::clamp<int>(ind.marriageCount, 0, kMaxMarriages);
    auto &slots = ind.spouseFamilies;
    int place = 0;
    // The last counted place is tried first, then places 1..count-1 in order.
    if (count >= 1 && slots[static_cast<std::size_t>(count)] == f) {
        place = count;
    } else {
        for (int k = 1; k < count; ++k)
            if (slots[static_cast<std::size_t>(k)] == f) {
                place = k;
                break;
            }
    }
    if (place == 0) return;
    // Later entries move up one place, the freed last place is zeroed and the count drops. For
    // example, list 4 7 9 with f = 7 becomes 4 9 0 with count 2.
    for (int k = place; k < count; ++k)
        slots[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>(k + 1)];
    slots[static_cast<std::size_t>(count)] = 0;
    ind.marriageCount = static_cast<std::int16_t>(count - 1);
}

LinkResult deleteMarriage(Database &db, std::int16_t p, std::int16_t f) {
    if (!validFamily(db, f) || p == 0) return {LinkStatus::notLinked, p, f};
    Family &fam = db.family(f);
    if (fam.husband != p && fam.wife != p) return {LinkStatus::notLinked, p, f};
    if (fam.childCount >= 1) return {LinkStatus::hasChildren, p, f};
    // The partner is read before both places are cleared. Afterwards partnerOf would no longer
    // find p and would fall back to the sex rule.
    const std::int16_t partner = partnerOf(db, p, f);
    fam.husband = 0;
    fam.wife = 0;
    removeFamilyFromList(db, p, f);
    removeFamilyFromList(db, partner, f);
    return {LinkStatus::done, 0, f};
}

void moveMarriage(Database &db, std::int16_t p, int from, int to) {
    if (!db.hasIndividualSlot(p)) return;
    Individual &ind = db.individual(p);
    // The count is capped at kMaxMarriages, and moveEntry ignores places outside 1..count.
    moveEntry(ind.spouseFamilies, std::min<int>(ind.marriageCount, kMaxMarriages), from, to);
}

LinkResult addChildTo(Database &db, std::int16_t f, std::int16_t c) {
    if (!validFamily(db, f) || !validIndividual(db, c)) return {LinkStatus::notLinked, c, f};
    // A child already in any family is refused. The checks run before addChild, so a refusal
    // changes nothing.
    if (db.individual(c).parentFamily != 0) return {LinkStatus::alreadyAChild, c, f};
    if (db.family(f).childCount >= kMaxChildren) return {LinkStatus::tooManyChildren, c, f};
    db.addChild(f, c);
    return {LinkStatus::done, 0, f};
}

void removeChildAt(Database &db, std::int16_t f, int place) {
    if (!db.hasFamilySlot(f)) return;
    Family &fam = db.family(f);
    const int count = std::clamp<int>(fam.childCount, 0, kMaxChildren);
    if (place < 1 || place > count) return;
    const std::int16_t child = fam.children[static_cast<std::size_t>(place)];
    // The child's parentFamily is cleared only when it names f, so a child whose link points
    // elsewhere keeps that link.
    if (db.hasIndividualSlot(child) && db.individual(child).parentFamily == f)
        db.individual(child).parentFamily = 0;
    // Later children move up one place and the last counted place is zeroed, as in
    // removeFamilyFromList.
    for (int k = place; k < count; ++k)
        fam.children[static_cast<std::size_t>(k)] = fam.children[static_cast<std::size_t>(k + 1)];
    fam.children[static_cast<std::size_t>(count)] = 0;
    fam.childCount = static_cast<std::int16_t>(count - 1);
}

void moveChild(Database &db, std::int16_t f, int from, int to) {
    if (!db.hasFamilySlot(f)) return;
    Family &fam = db.family(f);
    moveEntry(fam.children, std::min<int>(fam.childCount, kMaxChildren), from, to);
}

} // namespace kinloft
