// The find's name index through the forms: after any run of stores, new
// people, new partners and children, and deletions, the index the session
// keeps equals one read afresh from the data.

#include "formsfixture.h"

#include "search/nameindex.h"

#include <random>

namespace kinloft {
namespace {

using namespace kinloft::test;

class FindIndexTest : public FormsTest {};

TEST_F(FindIndexTest, StaysEqualToAFreshIndexThroughTheForms) {
    addPerson(session.db, 1, "Bertha", "Zielinska", 'F');
    addPerson(session.db, 2, "Jakob", "Schwartz", 'M');
    addPerson(session.db, 3, "Émile", "Dubois", 'M');
    haveFile();
    ASSERT_EQ(session.findPeople("zie").people.size(), 1u); // the index is in use from here

    const char *forenames[] = {"Anna", "Émile", "Bertha Maria", "Zoë", "Hans-Peter", ""};
    const char *surnames[] = {"Zielińska", "Schwartz", "O'Brien", "Müller", "", "Szwarc"};
    std::mt19937 random(2727);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto somebody = [&] {
        return static_cast<std::int16_t>(1 + pick(static_cast<std::size_t>(session.db.lastIndividual)));
    };
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        switch (pick(5)) {
        case 0: // a new individual
            session.addNewIndividual();
            type(forenames[pick(6)], surnames[pick(6)], pick(2) ? Gender::male : Gender::female);
            individual().alias = forenames[pick(6)];
            press(FormCommand::individualOk);
            break;
        case 1: { // a changed name, alias and religious/foreign name
            const std::int16_t n = somebody();
            if (!session.db.individual(n).inUse()) break;
            session.showIndividualDetails(n);
            individual().surname = surnames[pick(6)];
            individual().foreignName = forenames[pick(6)];
            if (individual().forenames.empty() && individual().surname.empty())
                individual().forenames = "Named";
            press(FormCommand::individualOk);
            break;
        }
        case 2: { // a deletion, where the person has no links
            const std::int16_t n = somebody();
            if (!session.db.individual(n).inUse()) break;
            session.showIndividualDetails(n);
            ui.answers = {Answer::ok};
            press(FormCommand::individualDelete);
            break;
        }
        case 3: { // a new partner from the picker
            const std::int16_t n = somebody();
            if (!session.db.individual(n).inUse() || session.db.individual(n).marriageCount >= 9)
                break;
            session.showIndividualDetails(n);
            press(FormCommand::addMarriage);
            press(FormCommand::pickerEnterNew);
            type(forenames[pick(6)], surnames[pick(6)],
                 session.db.individual(n).sex == 'M' ? Gender::female : Gender::male);
            press(FormCommand::individualOk);
            press(FormCommand::familyOk);
            break;
        }
        default: { // a partner whose name is unknown
            const std::int16_t n = somebody();
            if (!session.db.individual(n).inUse() || session.db.individual(n).marriageCount >= 9)
                break;
            session.showIndividualDetails(n);
            press(FormCommand::addMarriage);
            press(FormCommand::pickerNameUnknown);
            press(FormCommand::familyOk);
            break;
        }
        }
        // Whatever a form left open is closed before the next step.
        if (individual().visible) press(FormCommand::individualCancel);
        if (family().visible) press(FormCommand::familyCancel);
        if (picker().visible) press(FormCommand::pickerCancel);
        ui.answers.clear();

        NameIndex fresh;
        fresh.build(session.db);
        ASSERT_TRUE(session.nameIndex().sameAs(fresh));
    }
    EXPECT_GT(session.db.lastIndividual, 15);
    // What the session finds is what a fresh index finds.
    NameIndex fresh;
    fresh.build(session.db);
    for (const char *query : {"a", "zie", "schwarz", "o'brien", "?", "named"}) {
        SCOPED_TRACE(query);
        const FindResult kept = session.findPeople(query);
        const FindResult afresh = fresh.find(session.db, query);
        EXPECT_EQ(kept.total, afresh.total);
        ASSERT_EQ(kept.people.size(), afresh.people.size());
        for (std::size_t k = 0; k < kept.people.size(); ++k)
            EXPECT_EQ(kept.people[k].line, afresh.people[k].line);
    }
}

} // namespace
} // namespace kinloft
