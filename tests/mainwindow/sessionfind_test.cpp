// Find person in the session: a found person is picked as a click on their
// background-list line picks them, whatever is pending, and the index
// follows a load.

#include "forms/formsfixture.h"

#include "mainwindow/backgroundlists.h"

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

} // namespace
} // namespace kinloft
