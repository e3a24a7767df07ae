#pragma once
// The families the tests of the relationship chains and the connection
// window share.

#include "core/database.h"
#include "support/familybuilder.h"

#include <cstdint>
#include <string>

namespace kinloft::test {

// Adam and Eve's children Bob and Cora; Bob's son Dan married Cora's
// daughter Gail (first cousins), so their daughter Opal has Adam twice in
// her pedigree. Adam's son Hal by a second wife heads a line of nine
// generations (Lin1..Lin9); Lin9's wife is Wren. Wanda's daughter Ulla by
// Xeno is Bob's stepdaughter, and Bob's son Rex by Rita is her
// step-brother. Karl, Lisa and Mia are a family of their own. Pat's sex is
// blank.
enum : std::int16_t {
    Adam = 1,
    Eve,
    Bob,
    Cora,
    Wanda,
    Dan,
    Vic,
    Gail,
    Opal,
    Sam,
    Tom,
    Zoe,
    Hal,
    Xeno,
    Ulla,
    Rita,
    Rex,
    Karl,
    Lisa,
    Mia,
    Pat,
    Lin1,
    Lin2,
    Lin3,
    Lin4,
    Lin5,
    Lin6,
    Lin7,
    Lin8,
    Lin9,
    Wren,
};

inline Database relationFamilies() {
    Database db;
    struct P {
        std::int16_t n;
        const char *forenames;
        const char *surname;
        char sex;
    };
    const P people[] = {
        {Adam, "Adam", "Top", 'M'},  {Eve, "Eve", "Top", 'F'},      {Bob, "Bob", "Top", 'M'},
        {Cora, "Cora", "Top", 'F'},  {Wanda, "Wanda", "Wall", 'F'}, {Dan, "Dan", "Top", 'M'},
        {Vic, "Vic", "Vine", 'M'},   {Gail, "Gail", "Vine", 'F'},   {Opal, "Opal", "Top", 'F'},
        {Sam, "Sam", "Sand", 'M'},   {Tom, "Tom", "Sand", 'M'},     {Zoe, "Zoe", "Zed", 'F'},
        {Hal, "Hal", "Top", 'M'},    {Xeno, "Xeno", "Wall", 'M'},   {Ulla, "Ulla", "Wall", 'F'},
        {Rita, "Rita", "Rock", 'F'}, {Rex, "Rex", "Top", 'M'},      {Karl, "Karl", "Kay", 'M'},
        {Lisa, "Lisa", "Kay", 'F'},  {Mia, "Mia", "Kay", 'F'},      {Pat, "Pat", "Sand", ' '},
        {Wren, "Wren", "Wood", 'F'},
    };
    for (const P &p : people)
        addPerson(db, p.n, p.forenames, p.surname, p.sex);
    for (std::int16_t n = Lin1; n <= Lin9; ++n)
        addPerson(db, n, "Lin" + std::to_string(n - Lin1 + 1), "Line", 'M');

    addFamily(db, 1, Adam, Eve, {Bob, Cora});
    addFamily(db, 2, Bob, Wanda, {Dan});
    addFamily(db, 3, Vic, Cora, {Gail});
    addFamily(db, 4, Dan, Gail, {Opal});
    addFamily(db, 5, Sam, Opal, {Tom, Pat});
    addFamily(db, 6, Adam, Zoe, {Hal});
    addFamily(db, 7, Xeno, Wanda, {Ulla});
    addFamily(db, 8, Bob, Rita, {Rex});
    addFamily(db, 9, Karl, Lisa, {Mia});
    addFamily(db, 10, Hal, 0, {Lin1});
    for (std::int16_t n = Lin1; n < Lin9; ++n)
        addFamily(db, static_cast<std::int16_t>(11 + n - Lin1), n, 0,
                  {static_cast<std::int16_t>(n + 1)});
    addFamily(db, 19, Lin9, Wren);
    return db;
}

} // namespace kinloft::test
