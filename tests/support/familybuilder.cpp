/*
 * Fills a Database with numbered people and families for tests: addPerson stores one individual,
 * and addFamily links partners and children through the database's marriage and child calls. Both
 * raise the last-used numbers to cover the new entry.
 */
#include "support/familybuilder.h"

#include <algorithm>

namespace kinloft::test {

Individual &addPerson(Database &db, std::int16_t n, std::string_view forenames,
                      std::string_view surname, char sex) {
    db.makeRoomForIndividual(n);
    Individual &ind = db.individual(n);
    ind.forenames = forenames;
    ind.surname = surname;
    ind.sex = sex;
    db.lastIndividual = std::max(db.lastIndividual, n);
    return ind;
}

Family &addFamily(Database &db, std::int16_t f, std::int16_t husband, std::int16_t wife,
                  std::initializer_list<std::int16_t> children) {
    db.makeRoomForFamily(f);
    db.lastFamily = std::max(db.lastFamily, f);
    Family &fam = db.family(f);
    fam.husband = husband;
    fam.wife = wife;
    // A partner number of 0 means none, so no marriage entry is added for that side.
    if (husband != 0) db.addMarriage(husband, f);
    if (wife != 0) db.addMarriage(wife, f);
    for (std::int16_t child : children)
        db.addChild(f, child);
    return fam;
}

} // namespace kinloft::test
