// A new file typed in from nothing: three generations with marriages, a
// remarriage and children, a corrected name, a deleted mistake, children
// and marriages re-ordered; saved, opened again and found as entered.

#include "forms/formsfixture.h"

#include <filesystem>
#include <unistd.h>

namespace kinloft::test {
namespace {

namespace fs = std::filesystem;

class DataEntryTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        dir = fs::temp_directory_path() / ("kinloft-forms-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Types a person into the Individual Form and presses O.K.
    void enter(const std::string &forenames, const std::string &surname, Gender gender) {
        type(forenames, surname, gender);
        press(FormCommand::individualOk);
    }
    // On the shown person's form: a new partner entered now.
    void marryNew(const std::string &forenames, const std::string &surname, Gender gender) {
        press(FormCommand::addMarriage);
        press(FormCommand::pickerEnterNew);
        enter(forenames, surname, gender);
    }
    // On the shown family: a new child entered now, with the father's surname.
    void childNew(const std::string &forenames, Gender gender) {
        press(FormCommand::addChild);
        press(FormCommand::pickerEnterNew);
        individual().forenames = forenames;
        individual().gender = gender;
        press(FormCommand::individualOk);
    }
    std::string name(int n) { return displayName(session.db.individual(n)); }

    fs::path dir;
};

TEST_F(DataEntryTest, ThreeGenerationsAreEnteredSavedAndFoundAgain) {
    session.newFile();
    enter("George", "Hill", Gender::male);   // 1
    enter("Mistake", "Person", Gender::male); // 2, deleted below
    press(FormCommand::individualCancel);

    // George marries Mary, a new person; their family opens for the date.
    session.showIndividualDetails(1);
    marryNew("Mary", "Stone", Gender::female); // 3
    ASSERT_TRUE(family().visible);
    EXPECT_EQ(family().number, 1);
    family().marriageDate = "1 Jun 1900";
    family().marriagePlace = "Hexham";
    // Their children: Tom, then Ann.
    childNew("Tom", Gender::male); // 4
    ASSERT_EQ(family().number, 1);
    childNew("Ann", Gender::female); // 5
    EXPECT_EQ(childrenOf(1), (std::vector<int>{4, 5}));
    press(FormCommand::familyOk);

    // Tom marries Jane, then Kate; a child Lucy with Jane.
    session.showIndividualDetails(4);
    marryNew("Jane", "Moor", Gender::female); // 6, family 2
    childNew("Lucy", Gender::female);        // 7
    press(FormCommand::familyOk);
    session.showIndividualDetails(4);
    press(FormCommand::addMarriage);
    press(FormCommand::pickerNameUnknown); // 8, family 3: a wife whose name is unknown
    press(FormCommand::familyOk);
    EXPECT_EQ(marriagesOf(4), (std::vector<int>{2, 3}));

    // A name corrected, a mistake deleted.
    session.showIndividualDetails(7);
    individual().forenames = "Lucie";
    press(FormCommand::individualOk);
    session.showIndividualDetails(2);
    ui.answers = {Answer::ok};
    press(FormCommand::individualDelete);

    // Ann before Tom; Tom's second marriage first.
    session.showIndividualDetails(1);
    press(FormCommand::showMarriageFamily);
    family().selectedChild = 1;
    press(FormCommand::reorderChildren);
    family().selectedChild = 0;
    press(FormCommand::childClick);
    press(FormCommand::familyOk);
    session.showIndividualDetails(4);
    individual().selectedMarriage = 1;
    press(FormCommand::reorderMarriages);
    individual().selectedMarriage = 0;
    press(FormCommand::marriageClick);
    press(FormCommand::individualOk);

    ASSERT_EQ(session.db.lastIndividual, 8);
    EXPECT_EQ(session.view.list2Lines,
              (Lines{"1 George Hill", "2  ", "3 Mary Stone", "4 Tom Hill", "5 Ann Hill",
                     "6 Jane Moor", "7 Lucie Hill", "8 ? "}));

    // Saved under a name, opened again.
    ui.files = {(dir / "hills").string()};
    session.saveFile();
    ASSERT_EQ(session.currentFileName, "hills.ged");
    session.openFilePath((dir / "hills.ged").string());
    ASSERT_TRUE(session.view.fileInMemory);
    const Database &db = session.db;
    EXPECT_EQ(name(1), "George HILL");
    EXPECT_FALSE(db.individual(2).inUse()); // the mistake is gone
    EXPECT_EQ(name(7), "Lucie HILL");
    EXPECT_EQ(db.individual(8).forenames.str(), "?");
    EXPECT_EQ(childrenOf(1), (std::vector<int>{5, 4}));
    EXPECT_EQ(marriagesOf(4), (std::vector<int>{3, 2}));
    EXPECT_EQ(marriagesOf(6), std::vector<int>{2});
    EXPECT_EQ(db.family(1).marriageDate.str(), "1 Jun 1900");
    EXPECT_EQ(db.family(1).marriagePlace, "Hexham");
    EXPECT_EQ(db.family(2).husband, 4);
    EXPECT_EQ(db.family(2).wife, 6);
    EXPECT_EQ(childrenOf(2), std::vector<int>{7});
    EXPECT_EQ(db.individual(7).parentFamily, 2);
    EXPECT_EQ(db.family(3).wife, 8);
}

} // namespace
} // namespace kinloft::test
