#pragma once
// Small families shared by the chart tests.

#include "core/database.h"
#include "core/options.h"
#include "support/familybuilder.h"

#include <string>

namespace kinloft::test {

// The options as after a reset to the program defaults.
inline Options defaultOptions() {
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    options.setText(slot::fontName, "Courier New");
    return options;
}

// John Smith (1) marries Mary Jones (2, in 1924), then Ann Brown (3, no
// date). With Mary: Alice (4) and Bob (5); Alice marries Carl White (6, in
// 1950) and has Dora (7). With Ann: Evan (8).
inline Database smithFamily() {
    Database db;
    Individual &john = addPerson(db, 1, "John", "Smith", 'M');
    john.birthDate = "1900";
    john.deathDate = "1970";
    addPerson(db, 2, "Mary", "Jones", 'F').birthDate = "1902";
    addPerson(db, 3, "Ann", "Brown", 'F');
    addPerson(db, 4, "Alice", "Smith", 'F').birthDate = "1925";
    addPerson(db, 5, "Bob", "Smith", 'M');
    addPerson(db, 6, "Carl", "White", 'M').deathDate = "1990";
    addPerson(db, 7, "Dora", "White", 'F');
    addPerson(db, 8, "Evan", "Smith", 'M');
    addFamily(db, 1, 1, 2, {4, 5}).marriageDate = "1924";
    addFamily(db, 2, 1, 3, {8});
    addFamily(db, 3, 6, 4, {7}).marriageDate = "1950";
    db.fileUpdatedDate = "01-Mar-24";
    return db;
}

// Adam (1) and Beth Grey (2) have Carl (3) and Dina (4). Carl and Emma
// Hill (5) have Gary (7); Dina and Fred Lamb (6) have Hope (8). The
// cousins Gary and Hope marry (family 4) and have Ivan (9).
inline Database cousinsWhoMarried() {
    Database db;
    addPerson(db, 1, "Adam", "Grey", 'M');
    addPerson(db, 2, "Beth", "Grey", 'F');
    addPerson(db, 3, "Carl", "Grey", 'M');
    addPerson(db, 4, "Dina", "Grey", 'F');
    addPerson(db, 5, "Emma", "Hill", 'F');
    addPerson(db, 6, "Fred", "Lamb", 'M');
    addPerson(db, 7, "Gary", "Grey", 'M');
    addPerson(db, 8, "Hope", "Lamb", 'F');
    addPerson(db, 9, "Ivan", "Grey", 'M');
    addFamily(db, 1, 1, 2, {3, 4});
    addFamily(db, 2, 3, 5, {7});
    addFamily(db, 3, 6, 4, {8});
    addFamily(db, 4, 7, 8, {9});
    db.fileUpdatedDate = "02-Apr-24";
    return db;
}

// Each generation g (1..generations) is the couple 2g-1 (husband) and 2g
// (wife), family g; the son and the daughter of each couple marry each other
// and form the next one. Shown with its repeated branches in full, the
// chart of 1 doubles with every generation.
inline Database siblingsWhoMarry(int generations) {
    Database db;
    for (int g = 1; g <= generations; ++g) {
        addPerson(db, static_cast<std::int16_t>(2 * g - 1), "Son " + std::to_string(g), "Kin", 'M');
        addPerson(db, static_cast<std::int16_t>(2 * g), "Daughter " + std::to_string(g), "Kin",
                  'F');
    }
    for (int g = 1; g <= generations; ++g) {
        const auto f = static_cast<std::int16_t>(g);
        if (g < generations)
            addFamily(db, f, static_cast<std::int16_t>(2 * g - 1), static_cast<std::int16_t>(2 * g),
                      {static_cast<std::int16_t>(2 * g + 1), static_cast<std::int16_t>(2 * g + 2)});
        else
            addFamily(db, f, static_cast<std::int16_t>(2 * g - 1), static_cast<std::int16_t>(2 * g));
    }
    return db;
}

} // namespace kinloft::test
