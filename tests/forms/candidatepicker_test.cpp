/*
 * Tests the candidate picker, which opens when a marriage or child is added from the forms. It
 * covers how each offered line is built and sorted, and its three other choices: enter a new
 * person, name unknown, and assumed to exist. The fixture builds a small family in SetUp. Tests
 * drive the forms through FormsTest's press, type and form accessors, then check both the database
 * records and the forms' shown state.
 */
#include "forms/formsfixture.h"

namespace kinloft::test {
namespace {

class CandidatePickerTest : public FormsTest {
protected:
    // Parents 1 and 2 (family 1) with a child of unknown name (3); a married
    // man 4 with a wife of unknown name (5, family 2); a single woman 6.
    void SetUp() override {
        FormsTest::SetUp();
        addPerson(session.db, 1, "Father", "Smith", 'M');
        addPerson(session.db, 2, "Mother", "Jones", 'F');
        addPerson(session.db, 3, "?", "?", 'F');
        addPerson(session.db, 4, "Married", "Man", 'M');
        addPerson(session.db, 5, "", "", 'F');
        addPerson(session.db, 6, "Single", "Woman", 'F').deathDate = "1950";
        addFamily(session.db, 1, 1, 2, {3});
        addFamily(session.db, 2, 4, 5);
        session.db.individual(1).birthDate = "3 Mar 1900";
        haveFile();
    }
    // Opens the person's details and presses add marriage. The ASSERT only returns from this
    // helper, so a caller goes on even if the picker did not open.
    void addMarriageFor(std::int16_t person) {
        session.showIndividualDetails(person);
        press(FormCommand::addMarriage);
        ASSERT_TRUE(picker().visible);
    }
};

// A line is 40 characters: 20 for the name (surname first), 15 for a "b" or "d" date that begins
// with a blank, and 5 for the number, which candidateNumber reads back. An unknown name is
// replaced by the family link, cut at 20 so the bracket stays open. childList chooses the link:
// for 3 the parents when false, and blank when true because 3 has no first marriage.
TEST_F(CandidatePickerTest, LinesNameTheUnknownByTheirFamily) {
    const Database &db = session.db;
    struct Case {
        std::int16_t person;
        bool childList;
        std::string line;
    };
    const Case cases[] = {
        {1, false, "Smith Father         b 3 Mar 1900  1    "},
        {6, false, "Woman Single         d 1950        6    "},
        // "? ?": the parents' names, cut to 20.
        {3, false, " (ch of Father Smith" + std::string(15, ' ') + "3    "},
        // A blank name in the child list: the first partner's name.
        {5, true, " (sp of Married Man " + std::string(15, ' ') + "5    "},
        // No first marriage: the name part stays blank.
        {3, true, std::string(35, ' ') + "3    "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.person);
        const std::string line = candidateLine(db, c.person, c.childList);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(line.size(), 40u);
        EXPECT_EQ(candidateNumber(line), c.person);
    }
}

// Sorting ignores case, so "adams anne" comes before "Brown Zoe". Person 3's line starts with a
// blank, so it comes first. Married women 2 and 5 and all men are left out, giving 3, 7, 8, 6.
// Link stays disabled until a line is clicked.
TEST_F(CandidatePickerTest, TheListIsSortedWithoutRegardToCase) {
    addPerson(session.db, 7, "anne", "adams", 'F');
    addPerson(session.db, 8, "Zoe", "Brown", 'F');
    addMarriageFor(4); // women without a marriage
    EXPECT_EQ(offered(), (std::vector<int>{3, 7, 8, 6}));
    EXPECT_FALSE(picker().linkEnabled);
    picker().selected = 1;
    press(FormCommand::pickerLineClick);
    EXPECT_TRUE(picker().linkEnabled);
    EXPECT_EQ(picker().enterCaption, "Partner NOT listed - enter person's details now");
    EXPECT_EQ(picker().unknownCaption, "Spouse/Partner's Name is Unknown");
    EXPECT_EQ(picker().assumedCaption, "Spouse/Partner is Assumed to Exist");
}

TEST_F(CandidatePickerTest, APartnerAssumedToExistLeavesThePlaceEmpty) {
    addMarriageFor(6);
    EXPECT_EQ(linkPurpose(), "malespouse");
    // A new family 3 takes 6 as wife and 0 as husband, and the current individual is reset to 0.
    press(FormCommand::pickerAssumed);
    EXPECT_EQ(session.db.lastFamily, 3);
    EXPECT_EQ(session.db.family(3).wife, 6);
    EXPECT_EQ(session.db.family(3).husband, 0);
    EXPECT_EQ(individual().marriages, Lines{"3     "});
    EXPECT_EQ(session.currentIndividual, 0);
    // The family opens, its husband's place showing "0".
    ASSERT_TRUE(family().visible);
    EXPECT_EQ(family().husbandLine, "0        ");
    EXPECT_FALSE(family().showHusbandEnabled);
}

TEST_F(CandidatePickerTest, AChildWhoseNameIsUnknownTakesTheFathersSurname) {
    session.showIndividualDetails(1);
    press(FormCommand::showMarriageFamily);
    press(FormCommand::addChild);
    EXPECT_EQ(picker().unknownCaption, "Child's Name is Unknown");
    // A new record 7, "?" with the father's surname and sex F, is added after child 3. It is shown
    // in the family, in the list and as the selected child, and the picker closes.
    press(FormCommand::pickerNameUnknown);
    const Individual &u = session.db.individual(7);
    EXPECT_EQ(session.db.lastIndividual, 7);
    EXPECT_EQ(u.forenames.str(), "?");
    EXPECT_EQ(u.surname.str(), "Smith");
    EXPECT_EQ(u.sex, 'F');
    EXPECT_EQ(childrenOf(1), (std::vector<int>{3, 7}));
    EXPECT_EQ(family().children.back(), "7    ? Smith");
    EXPECT_EQ(family().showChildCaption, kShowSelectedChild);
    EXPECT_EQ(session.view.list2Lines.back(), "7 ? Smith");
    EXPECT_FALSE(picker().visible);
}

TEST_F(CandidatePickerTest, ANewPartnerIsCompletedOnTheIndividualForm) {
    addMarriageFor(6);
    // The placeholder 7 is made male and linked as family 3's husband before any name is typed.
    // The linking buttons stay disabled until OK, which clears the purpose and opens family 3.
    press(FormCommand::pickerEnterNew);
    EXPECT_EQ(linkPurpose(), "malespouse2");
    // The placeholder is linked and shown, "?" selected, the linking buttons greyed.
    EXPECT_EQ(session.db.individual(7).sex, 'M');
    EXPECT_EQ(marriagesOf(6), std::vector<int>{3});
    EXPECT_EQ(individual().number, 7);
    EXPECT_EQ(individual().forenames, "?");
    EXPECT_TRUE(individual().selectFirstCharacter);
    EXPECT_FALSE(individual().addMarriageEnabled);
    EXPECT_FALSE(individual().deleteEnabled);
    EXPECT_FALSE(individual().amendMarriageEnabled);
    EXPECT_EQ(session.view.list2Lines.back(), "7 ? ");

    type("Right", "Husband", Gender::male);
    press(FormCommand::individualOk);
    EXPECT_EQ(session.db.individual(7).forenames.str(), "Right");
    EXPECT_EQ(session.view.list2Lines.back(), "7 Right Husband");
    EXPECT_EQ(linkPurpose(), "");
    EXPECT_TRUE(individual().addMarriageEnabled);
    ASSERT_TRUE(family().visible);
    EXPECT_EQ(family().number, 3);
    EXPECT_EQ(family().husbandLine, "7    Right    Husband");
}

TEST_F(CandidatePickerTest, ANewChildIsCompletedThenItsFamilyOpens) {
    session.showIndividualDetails(4);
    individual().gender = Gender::male; // the sex options stay as they are
    press(FormCommand::showMarriageFamily);
    press(FormCommand::addChild);
    // The new form takes parent family 2 and the gender showing on the form. A typed gender
    // replaces it on OK, so 7 is saved as F.
    press(FormCommand::pickerEnterNew);
    EXPECT_EQ(linkPurpose(), "newchild2");
    EXPECT_EQ(individual().number, 7);
    EXPECT_EQ(individual().parentFamily, 2);
    EXPECT_EQ(individual().gender, Gender::male);
    EXPECT_FALSE(individual().showParentsEnabled);
    // The Family Form does not take the focus meanwhile.
    press(FormCommand::familyActivate);
    EXPECT_EQ(linkPurpose(), "newchild2");
    type("Baby", "Man", Gender::female);
    press(FormCommand::individualOk);
    EXPECT_EQ(session.db.individual(7).sex, 'F');
    EXPECT_EQ(linkPurpose(), "");
    EXPECT_TRUE(individual().showParentsEnabled);
    EXPECT_EQ(family().number, 2);
    EXPECT_EQ(family().children, Lines{"7    Baby Man"});
}

// The empty form holds number 7. When a name-unknown child takes 7 first, the form moves to 8 and
// keeps what was typed, and saving writes 8 with no parent family.
TEST_F(CandidatePickerTest, ANewNumberTakenMeanwhileMovesTheNewFormOn) {
    session.showIndividualDetails(1);
    press(FormCommand::showMarriageFamily);
    session.command(Command::addIndividual);
    ASSERT_EQ(individual().number, 7);
    type("Typed", "Person", Gender::female);
    // Meanwhile the Family Form adds a child of unknown name: it takes 7.
    press(FormCommand::addChild);
    press(FormCommand::pickerNameUnknown);
    EXPECT_EQ(session.db.individual(7).forenames.str(), "?");
    EXPECT_EQ(individual().number, 8);
    EXPECT_EQ(individual().forenames, "Typed");
    press(FormCommand::individualOk);
    EXPECT_EQ(session.db.individual(8).forenames.str(), "Typed");
    EXPECT_EQ(session.db.individual(7).parentFamily, 1);
    EXPECT_EQ(session.db.individual(8).parentFamily, 0);
}

} // namespace
} // namespace kinloft::test
