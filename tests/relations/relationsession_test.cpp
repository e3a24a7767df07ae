// The relationship search as the main window runs it: the start commands,
// the two picks, the messages with the banner and pointer of their moment,
// and the banner afterwards.

#include "core/dump.h"
#include "mainwindow/session.h"
#include "support/familybuilder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;

// Keeps each message with the action banner and the pointer shown with it.
class WatchingUi : public test::ScriptedUi {
public:
    struct Shown {
        Message message;
        std::string banner;
        bool busy;
    };
    const Session *session = nullptr;
    std::vector<Shown> shown;

    void tell(const Message &message) override {
        shown.push_back({message, session->view.actionBanner, busyNow});
        ScriptedUi::tell(message);
    }
};

enum : std::int16_t { Adam = 1, Eve, Bob, Cora, Fred, Gail, Vic, Wanda };

class RelationSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.session = &session;
        session.startUp();
        Database &db = session.db;
        const char *names[] = {"", "Adam", "Eve", "Bob", "Cora", "Fred", "Gail", "Vic", "Wanda"};
        const char sexes[] = " MFMFMFMF";
        for (std::int16_t n = Adam; n <= Wanda; ++n)
            addPerson(db, n, names[n], n == Gail || n == Vic ? "Vine" : "Top", sexes[n]);
        addFamily(db, 1, Adam, Eve, {Bob, Cora});
        addFamily(db, 2, Bob, Wanda, {Fred});
        addFamily(db, 3, Vic, Cora, {Gail});
        session.view.fileInMemory = true;
        session.currentFileName = "family.ged";
        session.showIdList();
    }

    // A click on the ID-order line of individual n.
    void pick(std::int16_t n) {
        EXPECT_FALSE(session.clickListLine(2, n - 1));
        EXPECT_EQ(session.currentIndividual, n);
    }

    WatchingUi ui;
    OptionsHost host;
    Session session{ui, host};
};

TEST_F(RelationSessionTest, MenuCommandThenTwoPicksShowTheMessageAndTheBanners) {
    // The command first ends a multiple-branch save, and brings back the
    // list chosen last when no list is showing.
    session.startBranchSave(actionSaveBranchesRenumber);
    ASSERT_TRUE(session.view.cancelVisible);
    session.view.list2Visible = false;
    session.startRelationSearch();
    EXPECT_FALSE(session.view.cancelVisible);
    EXPECT_TRUE(session.view.list2Visible);
    EXPECT_EQ(session.pendingAction, actionFindRelationFirst);
    EXPECT_EQ(session.view.actionBanner,
              "Search for relationship between - click on name of one individual");
    EXPECT_FALSE(ui.busyNow);

    pick(Adam);
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(session.relationFirst, Adam);
    EXPECT_EQ(session.lastRelationFirst, Adam);
    EXPECT_EQ(session.view.actionBanner,
              "... relationship between Adam Top and .. (click on second individual)");

    const std::string before = dumpDatabase(session.db, session.options);
    pick(Fred);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message,
              (Message{"Direct ancestor",
                       std::string("Adam Top and Fred Top are grandparent and grandchild") +
                           kRelationLineBreak,
                       MessageIcon::information}));
    EXPECT_EQ(ui.shown[0].banner,
              "searching for link between Adam Top and Fred Top... please wait");
    EXPECT_TRUE(ui.shown[0].busy);
    EXPECT_FALSE(ui.busyNow);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.view.actionBanner,
              "Search complete - please click on a name or select from menu or toolbar");
    EXPECT_EQ(session.relationSecond, Fred);
    EXPECT_EQ(dumpDatabase(session.db, session.options), before);

    // With nothing pending the next click opens the pop-up menu again.
    EXPECT_TRUE(session.clickListLine(2, Eve - 1));
}

TEST_F(RelationSessionTest, TheSamePersonTwiceCancelsTheSearch) {
    session.startRelationSearch();
    pick(Cora);
    pick(Cora);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.title, "Duplicate selection");
    EXPECT_EQ(ui.shown[0].message.icon, MessageIcon::warning);
    // The banner of the first pick stays up while the message shows.
    EXPECT_EQ(ui.shown[0].banner,
              "... relationship between Cora Top and .. (click on second individual)");
    EXPECT_FALSE(ui.shown[0].busy);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.view.actionBanner,
              "Search cancelled - please click on a name or select from the menu or toolbar");
}

TEST_F(RelationSessionTest, TheNearerCousinBecomesTheFirstPerson) {
    session.startRelationSearch();
    pick(Gail);
    pick(Fred);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.title, "Direct family link");
    EXPECT_EQ(session.relationFirst, Fred);
    EXPECT_EQ(session.relationSecond, Gail);
    // The search leaves the repeat subject alone.
    EXPECT_EQ(session.lastRelationFirst, Gail);
}

TEST_F(RelationSessionTest, DoubleClickRepeatsTheLastFirstPerson) {
    // Before any first person was picked it is a single click.
    session.repeatRelationSearch();
    EXPECT_EQ(session.pendingAction, actionFindRelationFirst);
    EXPECT_EQ(session.view.actionBanner,
              "Search for relationship between - click on name of one individual");

    pick(Bob);
    pick(Cora);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, "Bob Top and Cora Top are siblings.");
    EXPECT_EQ(session.view.actionBanner,
              "Search completed - please click on a name or select from the menu or toolbar");

    // The click of the double click starts the search, the double click
    // picks Bob again.
    session.startRelationSearch();
    session.repeatRelationSearch();
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(session.currentIndividual, Bob);
    EXPECT_EQ(session.relationFirst, Bob);
    EXPECT_EQ(session.view.actionBanner,
              "... relationship between Bob Top and .. (click on second individual)");

    // Without a file the icon does nothing; a new file forgets the subject.
    session.newFile();
    EXPECT_EQ(session.lastRelationFirst, 0);
    session.view.fileInMemory = false;
    session.pendingAction = actionNone;
    session.repeatRelationSearch();
    session.startRelationSearch();
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(RelationSessionTest, PopUpItemTakesTheClickedNameAsFirstPerson) {
    const std::optional<PopupMenu> menu = session.clickListLine(2, Wanda - 1);
    ASSERT_TRUE(menu);
    session.popupCommand(PopupItem::findRelationship);
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(session.relationFirst, Wanda);
    EXPECT_EQ(session.view.actionBanner,
              "... relationship between Wanda Top and .. (click on second individual)");
    EXPECT_TRUE(session.view.list2Visible);

    pick(Adam);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text,
              std::string("Adam Top and Wanda Top are father-in-law and daughter-in-law") +
                  kRelationLineBreak);
    EXPECT_EQ(ui.shown[0].message.title, "Direct ancestor by marriage");
}

} // namespace
} // namespace kinloft
