// The connection window as the session runs it: offered by the last box of
// an answer, the search past the finder's generations offered by the box of
// "No link found", and the window's lines picked through the name
// selection.

#include "mainwindow/nameselection.h"
#include "mainwindow/session.h"
#include "relations/relationfamilies.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using namespace test; // the families' names

class ConnectionSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.startUp();
        session.db = relationFamilies();
        session.view.fileInMemory = true;
        session.currentFileName = "family.ged";
        session.showIdList();
    }

    void pick(std::int16_t n) {
        EXPECT_FALSE(session.clickListLine(2, n - 1));
        EXPECT_EQ(session.currentIndividual, n);
    }

    void search(std::int16_t first, std::int16_t second) {
        session.startRelationSearch();
        pick(first);
        pick(second);
    }

    std::vector<std::int16_t> shownPersons() const {
        std::vector<std::int16_t> persons;
        if (ui.connection)
            for (const ConnectionLine &line : ui.connection->lines)
                persons.push_back(line.person);
        return persons;
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
};

TEST_F(ConnectionSessionTest, TheLastBoxOffersTheChainOfTheAnswer) {
    // First cousins who married: the cousin message, then the also-married
    // one, which carries the offer.
    ui.choices = {true};
    search(Dan, Gail);
    ASSERT_EQ(ui.transcript.size(), 4u);
    EXPECT_EQ(ui.transcript[0].rfind("tell \"Direct family link\"", 0), 0u) << ui.transcript[0];
    EXPECT_EQ(ui.transcript[1],
              "tell \"Selections are married/partners\": \"Dan Top and Gail Vine are "
              "married/partners.\" [information]");
    EXPECT_EQ(ui.transcript[2], "press \"Show connection\"");
    EXPECT_EQ(ui.transcript[3],
              "connection \"How Dan Top and Gail Vine are connected\": Dan Top [6] son of / Bob "
              "Top [3] son of / Adam Top [1] father of / Cora Top [4] mother of / Gail Vine [8]");
    EXPECT_EQ(ui.offered, std::vector<std::string>{"Show connection"});
    EXPECT_EQ(ui.connection->relationship,
              "Common ancestor Adam Top is grandparent of Dan Top and grandparent of Gail Vine\n"
              "Dan Top and Gail Vine are thus first cousins.");
    EXPECT_EQ(ui.connection->lines[2].note, "common ancestor");
    EXPECT_EQ(session.view.actionBanner, kBannerRelationComplete);
    EXPECT_EQ(session.pendingAction, actionNone);

    // Not taken: no window. The duplicate pick offers nothing.
    ui.connection.reset();
    search(Sam, Opal);
    EXPECT_FALSE(ui.connection);
    EXPECT_EQ(ui.offered.size(), 2u);
    search(Sam, Sam);
    EXPECT_EQ(ui.offered.size(), 2u);
    EXPECT_EQ(session.view.actionBanner, kBannerRelationCancelled);
}

TEST_F(ConnectionSessionTest, NoLinkOffersTheSearchOfAllGenerations) {
    ui.choices = {true};
    search(Dan, Lin8);
    EXPECT_EQ(ui.offered, std::vector<std::string>{"Search all generations"});
    EXPECT_EQ(ui.transcript[0], "tell \"No link found\": \"No link found after searching up to 10 "
                                "generations\" [warning]");
    EXPECT_EQ(shownPersons(), (std::vector<std::int16_t>{Dan, Bob, Adam, Hal, Lin1, Lin2, Lin3,
                                                         Lin4, Lin5, Lin6, Lin7, Lin8}));
    EXPECT_EQ(ui.connection->relationship,
              "Common ancestor Adam Top is grandparent of Dan Top and 7-greats-grandparent of "
              "Lin8 Line\nDan Top and Lin8 Line are thus first cousins seven-times removed.");
    EXPECT_EQ(session.view.actionBanner, kBannerRelationNoLink);
    EXPECT_FALSE(ui.busyNow);

    // A chain through a marriage in its middle: no rule names it, the
    // chain is shown alone.
    ui.choices = {true};
    search(Ulla, Lin8);
    EXPECT_EQ(shownPersons(), (std::vector<std::int16_t>{Ulla, Wanda, Bob, Adam, Hal, Lin1, Lin2,
                                                         Lin3, Lin4, Lin5, Lin6, Lin7, Lin8}));
    EXPECT_EQ(ui.connection->lines[1].step, "married to");
    EXPECT_EQ(ui.connection->lines[1].note, "marriage");
    EXPECT_EQ(ui.connection->lines[3].note, "common ancestor");
    EXPECT_EQ(ui.connection->lines[4].note, "");
    EXPECT_EQ(ui.connection->relationship, "");
    EXPECT_EQ(ui.connection->caption, "How Ulla Wall and Lin8 Line are connected");

    // Nothing anywhere: the window stays as it was and the user is told.
    ui.choices = {true};
    const std::size_t before = ui.transcript.size();
    search(Mia, Adam);
    ASSERT_EQ(ui.transcript.size(), before + 3);
    EXPECT_EQ(ui.transcript[before + 1], "press \"Search all generations\"");
    EXPECT_EQ(ui.transcript[before + 2], "tell \"No link found\": \"No link found after searching "
                                         "all generations\" [warning]");
    EXPECT_EQ(ui.connection->lines.front().person, Ulla);
    EXPECT_EQ(session.view.actionBanner, kBannerRelationNoLink);
}

TEST_F(ConnectionSessionTest, ALineOfTheWindowIsPickedLikeAName) {
    ui.choices = {true};
    search(Wanda, Vic); // Wanda, Bob, Adam, Cora, Vic
    ASSERT_EQ(shownPersons().size(), 5u);

    // Nothing pending: the pop-up menu for the person on the line.
    session.db.individual(Adam).printTags = kTagHighlight;
    const std::optional<PopupMenu> menu = session.clickConnectionLine(2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->highlightCaption, kHighlightOffCaption);
    EXPECT_EQ(session.currentIndividual, Adam);
    EXPECT_EQ(session.popupSource, popupConnectionLine);
    EXPECT_EQ(session.popupLineText, "Adam Top [1]");

    // Its "Find relationship with ...." takes him as the first person; the
    // next line picked is the second.
    session.popupCommand(PopupItem::findRelationship);
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(session.relationFirst, Adam);
    EXPECT_FALSE(session.clickConnectionLine(3));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(ui.transcript.back(),
              "tell \"Selections are immediate family\": \"Adam Top and Cora Top are father and "
              "daughter.\" [information]");

    // A chart waiting for a name is drawn for the person on the line.
    session.showDescendantsChart();
    ASSERT_EQ(session.pendingAction, actionShowDescendants);
    EXPECT_FALSE(session.clickConnectionLine(1));
    EXPECT_EQ(session.chartSubject, Bob);
    EXPECT_TRUE(session.view.list1Visible);

    // Lines the window does not have do nothing.
    EXPECT_FALSE(session.clickConnectionLine(5));
    EXPECT_FALSE(session.clickConnectionLine(-1));
    EXPECT_EQ(session.currentIndividual, Bob);
}

TEST_F(ConnectionSessionTest, ANewFileClosesTheWindow) {
    ui.choices = {true};
    search(Hal, Bob);
    ASSERT_TRUE(ui.connection);
    session.newFile();
    EXPECT_FALSE(ui.connection);
    EXPECT_FALSE(session.clickConnectionLine(0));
    EXPECT_EQ(session.currentIndividual, Bob);
}

} // namespace
} // namespace kinloft
