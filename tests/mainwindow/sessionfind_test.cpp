// Find person in the session: a found person is picked as a click on their
// background-list line picks them, whatever is pending, and the index
// follows a load.

#include "forms/formsfixture.h"

#include "mainwindow/backgroundlists.h"
#include "support/scratchfolder.h"

namespace kinloft {
namespace {

using namespace kinloft::test;

class SessionFindTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        addPerson(session.db, 1, "Bertha", "Zielinska", 'F');
        addPerson(session.db, 2, "Albert", "Zielinski", 'M');
        addPerson(session.db, 3, "Tom", "Zielinski", 'M');
        addFamily(session.db, 1, 2, 1, {3});
        haveFile();
    }
    int alphabeticIndex(int n) {
        const auto &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SessionFindTest, APickWithNothingPendingOpensThePopupOfTheListLine) {
    session.showAlphabeticList();
    ASSERT_EQ(session.findPeople("albert zie").people.at(0).number, 2);
    const std::optional<PopupMenu> popup = session.pickFound(2);
    ASSERT_TRUE(popup);
    EXPECT_EQ(session.currentIndividual, 2);
    EXPECT_EQ(session.popupSource, popupAlphabeticList);
    EXPECT_EQ(session.popupLineIndex, alphabeticIndex(2));
    // The pop-up's chart item repeats that click, so the chart is Albert's.
    session.popupCommand(PopupItem::descendantsChart);
    EXPECT_EQ(session.chartSubject, 2);
    EXPECT_TRUE(session.view.list1Visible);
}

TEST_F(SessionFindTest, APickCompletesThePendingAction) {
    session.command(Command::showDescendants);
    ASSERT_EQ(session.pendingAction, actionShowDescendants);
    EXPECT_FALSE(session.pickFound(2));
    EXPECT_EQ(session.chartSubject, 2);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_TRUE(session.view.list1Visible);

    // The relationship search takes both persons from the find.
    session.command(Command::findRelationship);
    EXPECT_FALSE(session.pickFound(3));
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    ui.transcript.clear();
    EXPECT_FALSE(session.pickFound(1));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.transcript.empty()); // the answer was told
}

TEST_F(SessionFindTest, APersonOnNoListIsPickedAlone) {
    // As in a range of a large file that leaves the person out.
    session.view.list2Lines.clear();
    session.view.list3Lines.clear();
    ASSERT_TRUE(session.pickFound(3));
    EXPECT_EQ(session.currentIndividual, 3);
    EXPECT_EQ(session.popupSource, popupFoundLine);
    session.popupCommand(PopupItem::ancestryChart);
    EXPECT_EQ(session.chartSubject, 3);

    for (int bad : {0, -1, 4, 32767}) {
        SCOPED_TRACE(bad);
        session.currentIndividual = 1;
        EXPECT_FALSE(session.pickFound(static_cast<std::int16_t>(bad)));
        EXPECT_EQ(session.currentIndividual, 1);
    }
}

TEST_F(SessionFindTest, TheMenuItemOpensTheBoxOnlyWithAFile) {
    const unsigned before = session.view.findRequests;
    EXPECT_TRUE(session.command(Command::findPerson));
    EXPECT_EQ(session.view.findRequests, before + 1);
    EXPECT_TRUE(session.view.control("mnupaffind").enabled);

    Session fresh(ui, host);
    fresh.startUp();
    fresh.command(Command::findPerson);
    EXPECT_EQ(fresh.view.findRequests, 0u);
    EXPECT_FALSE(fresh.view.control("mnupaffind").enabled);
    EXPECT_TRUE(fresh.findPeople("bertha").people.empty());
}

TEST_F(SessionFindTest, ANewFileStartsAFreshIndex) {
    ASSERT_EQ(session.findPeople("zie").total, 3u);
    session.dataChanged = 0;
    session.newFile();
    EXPECT_EQ(session.findPeople("zie").total, 0u);
}

// The index is made when the find first needs it, never on the way to the
// list a load shows, and it always reads the file now in memory.
TEST_F(SessionFindTest, AnOpenedFileIsFoundInItsOwnIndex) {
    ScratchFolder scratch;
    const auto family = [](const char *surname) {
        return std::string("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ada /") + surname +
               "/\r\n1 SEX F\r\n0 @I2@ INDI\r\n1 NAME Ben /" + surname +
               "/\r\n1 SEX M\r\n0 TRLR\r\n";
    };
    ASSERT_EQ(session.findPeople("zie").total, 3u);
    session.dataChanged = 0;

    session.openFilePath(scratch.write("first.ged", family("Quayle")));
    ASSERT_EQ(session.db.lastIndividual, 2);
    EXPECT_FALSE(session.nameIndex().built());
    session.command(Command::findPerson);
    EXPECT_TRUE(session.nameIndex().built());
    EXPECT_EQ(session.findPeople("quay").total, 2u);
    EXPECT_EQ(session.findPeople("zie").total, 0u);

    // Opened again over an index in use: the find follows the new file,
    // whether or not the box was opened since.
    session.openFilePath(scratch.write("second.ged", family("Ramsbottom")));
    EXPECT_EQ(session.findPeople("quay").total, 0u);
    const FindResult found = session.findPeople("rams");
    ASSERT_EQ(found.total, 2u);
    EXPECT_EQ(found.people[0].number, numberFromAlphabeticLine(session.view.list3Lines[0]));
}

} // namespace
} // namespace kinloft
