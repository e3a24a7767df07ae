#pragma once
// The linking operations of data entry: marriages and children. Each keeps
// both directions of every link true: a family that names a person as
// husband, wife or child is listed by that person (spouseFamilies or
// parentFamily), and the reverse. An operation that cannot keep them (a
// tenth marriage, a twenty-first child, a child who already has parents)
// changes nothing and says why.

#include "core/database.h"

#include <cstdint>
#include <span>

namespace kinloft {

enum class LinkStatus {
    done,
    tooManyMarriages, // `person` already has nine marriages
    tooManyChildren,  // the family already has twenty children
    alreadyAChild,    // `person` is already the child of a family
    noNumberLeft,     // the family numbers are used up (32767)
    notLinked,        // the person is not a partner of the family, or the place is empty
    hasChildren,      // a marriage with children cannot be deleted
};

struct LinkResult {
    LinkStatus status = LinkStatus::done;
    std::int16_t person = 0; // the individual the refusal is about
    std::int16_t family = 0; // the family made, when one was
    bool ok() const { return status == LinkStatus::done; }
};

// "Male" for the linking rules: the sex, upper-cased, is "M".
bool isMalePartner(const Individual &ind);

// The partner of person p in family f: the other partner when p holds one
// of the two places, else the place p's sex would not take.
std::int16_t partnerOf(const Database &db, std::int16_t p, std::int16_t f);

// A new family lastFamily + 1 with these partners (0 for none) and children
// in this order; everyone is checked before anything changes.
LinkResult createFamily(Database &db, std::int16_t husband, std::int16_t wife,
                        std::span<const std::int16_t> children = {});

// Add partnership (p, c): a new family with p in the place of p's sex and
// c (0: assumed to exist) in the other place.
LinkResult addPartnership(Database &db, std::int16_t p, std::int16_t c);

// Replace partner (p, f, n): n (0 for none) takes the place of p's partner
// in f; the old partner's list loses f and closes up, p's list keeps f in
// its place.
LinkResult replacePartner(Database &db, std::int16_t p, std::int16_t f, std::int16_t n);

// Remove family from list (x, f): the first entry naming f leaves x's
// spouseFamilies and the later entries move up; nothing when f is not
// there or x is 0.
void removeFamilyFromList(Database &db, std::int16_t x, std::int16_t f);

// Delete marriage (p, f): both partner places of f become 0 (the number
// stays used) and f leaves both partners' lists. Refused while f has
// children.
LinkResult deleteMarriage(Database &db, std::int16_t p, std::int16_t f);

// Move marriage (p, from, to), 1-based places of p's list; the partner's
// list keeps its order.
void moveMarriage(Database &db, std::int16_t p, int from, int to);

// Add child (f, c): c goes into the next child place of f and its
// parentFamily becomes f.
LinkResult addChildTo(Database &db, std::int16_t f, std::int16_t c);

// The child at 1-based place `place` of f loses its parents; the later
// children move up one place.
void removeChildAt(Database &db, std::int16_t f, int place);

// Move child (f, from, to), 1-based places.
void moveChild(Database &db, std::int16_t f, int from, int to);

} // namespace kinloft
