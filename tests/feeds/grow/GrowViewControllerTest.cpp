/*
 * Tests that the growth feed screen loads, pages, refreshes and comments on records, using replies
 * scripted on the fake school server. Each test queues replies in the order the feed's requests
 * will use them, then opens the screen and waits for those replies. `open` gives a plain
 * navigation stack, and `openInTabs` puts that stack inside a tab controller so the comment bar
 * can hide the tab bar. Checks read the feed's own state (`datalist`, `nextID`, the comment bar)
 * and the views the tester finds on screen. `tearDownScreens` drops the fixture's references, tabs
 * first, then navigation, then the feed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "feeds/FeedsNotifications.h"
#include "feeds/comments/GroupCommentBar.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowModel.h"
#include "feeds/grow/GrowViewController.h"
#include "home/profile/HomeNotifications.h"
#include "kit/data/Row.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "services/chatkit/ChatFacePanel.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "tests/support/ScreenTest.h"

namespace {

// Builds one record row whose day digit comes from id % 9 + 1, so id 30 gives 4 and id 20 gives 3,
// and it always stays a single digit from 1 to 9; the content carries the id, so each row's text
// differs.
kit::Value record(std::int64_t id) {
  return {{"id", id}, {"add_time", "2026-12-0" + std::to_string(id % 9 + 1)}, {"content", "记录" + std::to_string(id)}};
}

// Wraps the ids as a successful list reply in the given order; the feed takes the `total` field as
// its `nextID` (see the first test).
kit::Value growPage(const std::vector<std::int64_t>& ids, std::int64_t total) {
  kit::Value records = kit::Value::array();
  for (const auto id : ids) records.push_back(record(id));
  return {{"state", 200}, {"data", records}, {"total", total}};
}

// Reads the ids back in the feed's row order, so each assertion checks order as well as which rows
// are present.
std::vector<std::int64_t> shownIds(const GrowViewController& feed) {
  std::vector<std::int64_t> ids;
  for (const auto& row : feed.datalist()) ids.push_back(row->integer("id"));
  return ids;
}

class GrowViewControllerTest : public test_support::ScreenTest {
 protected:
  GrowViewControllerTest() : ScreenTest("feeds-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    // The nickname and easemob name match the author block in
    // ASavedOwnProfileFetchesTheRecordsAgainWithTheNewAuthor, so those records count as the
    // signed-in user's own.
    signInWithStore({{"id", "7"}, {"nickname", "小明妈妈"}, {"token", "T-7"}, {"easemob_username", "pmr7"}});
    // This reply supplies the child's name that the feed shows in its `kidname` label.
    school->script("/User/kidinfo", kit::Value{{"state", 200}, {"data", {{"name", "小明"}, {"sex", "1"}}}});
  }
  void tearDownScreens() override {
    tabs.reset();
    navigation.reset();
    feed.reset();
  }

  // Settling after the root is set lets the feed send its first list request, which the tests then
  // wait for.
  void open() {
    feed = std::make_shared<GrowViewController>();
    navigation = kit::NavigationController::withRootViewController(feed);
    tester->window().setRootContent(navigation);
    tester->settle();
  }

  // As the tab shell holds it, so the comment bar can put the tab bar away.
  void openInTabs() {
    feed = std::make_shared<GrowViewController>();
    navigation = kit::NavigationController::withRootViewController(feed);
    tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({navigation});
    tester->window().setRootContent(tabs);
    tester->settle();
  }

  // Only section 0 is used, and the static cast assumes every row's cell is a GrowCell.
  std::shared_ptr<GrowCell> cellOfRow(int row) {
    return std::static_pointer_cast<GrowCell>(feed->mTableView()->cellForRowAtIndexPath({0, row}));
  }
  // Heights are compared before and after an action to show that a row grew.
  double rowHeight(int row) { return feed->mTableView()->rectForRowAtIndexPath({0, row}).height(); }

  std::shared_ptr<kit::TabBarController> tabs;
  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<GrowViewController> feed;
};

TEST_F(GrowViewControllerTest, TheFirstPageReplacesTheListAndATotalPagesFromThere) {
  school->script("/Grow/lists", growPage({30, 20}, 25));
  school->script("/Grow/lists", growPage({10}, 0));
  open();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(shownIds(*feed), (std::vector<std::int64_t>{30, 20}));
  // The first page's total of 25 becomes the id that the next page is asked for.
  EXPECT_EQ(feed->nextID(), 25);
  EXPECT_EQ(feed->kidname()->text(), "小明");

  // The footer refresh uses the second scripted reply and appends its rows instead of replacing
  // the list.
  feed->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(school->requests("/Grow/lists").back().form.at("id"), "25");
  EXPECT_EQ(shownIds(*feed), (std::vector<std::int64_t>{30, 20, 10}));
  // A total of 0 in the second reply sets nextID back to 0.
  EXPECT_EQ(feed->nextID(), 0);
}

TEST_F(GrowViewControllerTest, ARefusedFirstPageEmptiesTheListOnlyFor404) {
  // A stored record stands in the list when the first page is refused with 500, so that refusal
  // keeps the list as it was.
  GrowModel::saveGrowData(record(5), true);
  school->script("/Grow/lists", kit::Value{{"state", 500}, {"msg", "稍后再试"}});
  school->script("/Grow/lists", kit::Value{{"state", 404}, {"msg", "暂无记录"}});
  open();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(shownIds(*feed), (std::vector<std::int64_t>{5}));

  // The header refresh gets the 404 reply, and only that refusal empties the list.
  feed->toHeaderRereshing();
  ASSERT_TRUE(waitForReplies());
  EXPECT_TRUE(feed->datalist().empty());
}

TEST_F(GrowViewControllerTest, ADeletedOrChangedRecordTouchesOnlyTheRowWithItsId) {
  school->script("/Grow/lists", growPage({30, 20, 10}, 0));
  open();
  ASSERT_TRUE(waitForReplies());
  auto& center = kit::NotificationCenter::defaultCenter();
  // The notification carries the record id as an int64; only the row with id 20 goes, and id 0
  // matches no row.
  center.post(GrowDelNotification, std::int64_t{20});
  center.post(GrowDelNotification, std::int64_t{0});  // opened from elsewhere: shown nowhere here
  EXPECT_EQ(shownIds(*feed), (std::vector<std::int64_t>{30, 10}));

  // The row's data is changed in place, and the GrowOneNotification for id 10 makes the feed
  // redraw that row so the new text shows.
  feed->datalist().back()->setText("content", "改过的记录");
  center.post(GrowOneNotification, std::int64_t{10});
  tester->settle();
  EXPECT_TRUE(tester->viewWithText("改过的记录"));
}

TEST_F(GrowViewControllerTest, ASavedOwnProfileFetchesTheRecordsAgainWithTheNewAuthor) {
  // Both pages hold record 30 with the same author except for the nickname, so the visible
  // nickname shows which reply is drawn.
  const auto byAuthor = [](const std::string& nickname) {
    kit::Value reply = growPage({30}, 0);
    reply["data"][0]["user"] = {{"nickname", nickname}, {"headerpic", ""}, {"easemob_username", "pmr7"}};
    return reply;
  };
  school->script("/Grow/lists", byAuthor("小明妈妈"));
  school->script("/Grow/lists", byAuthor("小明的妈妈"));
  open();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_TRUE(tester->viewWithText("小明妈妈"));

  // This notification alone makes the feed fetch the list again, which the request count of 2
  // confirms.
  kit::NotificationCenter::defaultCenter().post(UserInfoSavedNotification);
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(requestCount("/Grow/lists"), 2u);
  EXPECT_TRUE(tester->viewWithText("小明的妈妈"));
}

TEST_F(GrowViewControllerTest, ACommentWrittenInTheBarOverAHiddenTabBarGrowsItsRecordsRow) {
  school->script("/Grow/lists", growPage({30, 20}, 0));
  openInTabs();
  ASSERT_TRUE(waitForReplies());
  const double before = rowHeight(1);
  const auto toolbar = feed->commentBar()->inputBar();
  ASSERT_TRUE(toolbar);
  // The input bar exists from the start but stays invisible (alpha 0) until a comment button is
  // tapped.
  EXPECT_EQ(toolbar->alpha(), 0);

  // Row 1 holds record 20, so the comment must go to growup_id 20.
  ASSERT_TRUE(tester->tap(*cellOfRow(1)->commentbtn()));
  tester->settle();
  EXPECT_EQ(feed->commentBar()->placeholder(), GroupCommentBar::growFeedPlaceholder);
  EXPECT_EQ(toolbar->alpha(), 1);
  EXPECT_TRUE(tabs->tabBar()->isHidden());

  // The reply carries a user block so the new comment can be drawn under its record.
  school->script("/Grow/addComment",
                 kit::Value{{"state", 200},
                            {"data",
                             {{"id", "g1"},
                              {"growup_id", "20"},
                              {"account_id", "7"},
                              {"content", "长高了"},
                              {"user", {{"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}}}}}});
  tester->type("长高了");
  tester->pressReturn();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  const auto sent = school->requests("/Grow/addComment").back();
  EXPECT_EQ(sent.form.at("growup_id"), "20");
  // Commenting on a record, not replying to a person, sends the bar's no-addressee marker.
  EXPECT_EQ(sent.form.at("reply_account_id"), GroupCommentBar::noAddressee);
  EXPECT_EQ(toolbar->alpha(), 0);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  // Only row 1 gains the comment and grows; row 0 stays without comments.
  EXPECT_GT(rowHeight(1), before);
  EXPECT_EQ(cellOfRow(1)->likerCommentView()->comments().size(), 1U);
  EXPECT_TRUE(cellOfRow(0)->likerCommentView()->comments().empty());
}

TEST_F(GrowViewControllerTest, TheEmojiPanelsSendButtonSendsTheComment) {
  school->script("/Grow/lists", growPage({30}, 0));
  openInTabs();
  ASSERT_TRUE(waitForReplies());
  ASSERT_TRUE(tester->tap(*cellOfRow(0)->commentbtn()));
  tester->settle();
  const auto toolbar = feed->commentBar()->inputBar();
  // The face button swaps the keyboard for the emoji panel while the bar stays visible and the tab
  // bar stays hidden.
  ASSERT_TRUE(tester->tap(*toolbar->faceButton()));
  tester->settle();
  const auto& panel = toolbar->facePanel();
  ASSERT_FALSE(panel->isHidden());
  EXPECT_EQ(toolbar->alpha(), 1);
  EXPECT_TRUE(tabs->tabBar()->isHidden());

  // The panel reaches down to where the tab bar was: its bottom strip must take touches too.
  ASSERT_TRUE(tester->tap(*std::static_pointer_cast<kit::View>(panel->screens()->subviews().front())));
  // The tapped key's emoji is read back from the text view, so the test needs no particular emoji.
  const std::string emoji = toolbar->textView()->text();
  ASSERT_FALSE(emoji.empty());
  school->script("/Grow/addComment", kit::Value{{"state", 200}, {"data", {{"id", "g2"}, {"growup_id", "30"}}}});
  // The panel's send button alone must send, with exactly one request and the row's record id.
  ASSERT_TRUE(tester->tap(*panel->sendButton()));
  ASSERT_TRUE(waitForReplies());
  ASSERT_EQ(requestCount("/Grow/addComment"), 1u);
  EXPECT_EQ(school->requests("/Grow/addComment").back().form.at("growup_id"), "30");
  EXPECT_FALSE(school->requests("/Grow/addComment").back().form.at("content").empty());
}

TEST_F(GrowViewControllerTest, APraiseShowsThePraiserUnderItsRecordAndADragPutsTheBarAway) {
  school->script("/Grow/lists", growPage({30, 20}, 0));
  openInTabs();
  ASSERT_TRUE(waitForReplies());
  const double before = rowHeight(0);
  // The praise path is lowercase and is scripted exactly as the request will use it.
  school->script("/grow/addPraise", kit::Value{{"state", 200}, {"data", kit::Value::object()}});
  ASSERT_TRUE(tester->tap(*cellOfRow(0)->praisebtn()));
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(school->requests("/grow/addPraise").back().form.at("growup_id"), "30");
  // The row grows by the liker line that now holds one liker.
  EXPECT_GT(rowHeight(0), before);
  EXPECT_EQ(cellOfRow(0)->likerCommentView()->likers().size(), 1U);

  ASSERT_TRUE(tester->tap(*cellOfRow(0)->commentbtn()));
  tester->type("真棒");
  tester->settle();
  // Dragging the table by -120 vertically closes the bar, brings the tab bar back and keeps the
  // typed text.
  ASSERT_TRUE(tester->drag(*feed->mTableView(), {0, -120}));
  tester->settle();
  const auto toolbar = feed->commentBar()->inputBar();
  EXPECT_EQ(toolbar->alpha(), 0);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  EXPECT_EQ(toolbar->textView()->text(), "真棒");  // the growth feed keeps the text for the next opening
}

TEST_F(GrowViewControllerTest, TheFeedGoesWithItsTabsOnceTheCommentBarWasUsed) {
  school->script("/Grow/lists", growPage({30}, 0));
  openInTabs();
  ASSERT_TRUE(waitForReplies());
  ASSERT_TRUE(tester->tap(*cellOfRow(0)->commentbtn()));
  tester->settle();
  // The weak pointer watches the feed without owning it.
  const std::weak_ptr<GrowViewController> released = feed;
  // With the window root and every fixture reference dropped, expiry shows that using the comment
  // bar left nothing holding the feed.
  tester->window().setRootContent(nullptr);
  tabs.reset();
  navigation.reset();
  feed.reset();
  tester->settle();
  EXPECT_TRUE(released.expired());
}

}  // namespace
