/*
 * Tests the circle home screen, which keeps one feed for the school circle and one for the class
 * circle and moves between them with setFlag followed by toSelectView. Each test scripts replies
 * for "/group/lists" on the fake school server in the order they will be asked. It then opens the
 * screen through open(), waits for the replies and checks the rows each feed shows, the requests
 * that were sent, or the views inside a cell. The server, tester and fake context come from
 * SignedInFeedTest, and the fixture holds only the screen itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupFeed.h"
#include "feeds/circle/GroupHomeVC.h"
#include "feeds/circle/GroupModel.h"
#include "kit/data/Row.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/TableView.h"
#include "tests/feeds/SignedInFeedTest.h"

namespace {

// Builds one post row. The day digit of add_time is id % 9 + 1, so id 40 gives day 5 and id 30
// gives day 4, and the day always stays one digit.
kit::Value groupPost(std::int64_t id, const std::string& categ) {
  return {{"id", id}, {"categ", categ}, {"add_time", "2026-12-0" + std::to_string(id % 9 + 1)}, {"content", "动态"}};
}

// Wraps the posts in a state-200 reply with the given total. In the first test a total of 0 is a
// page that says no more follow, and the class page's 29 becomes the cursor its footer sends
// later.
kit::Value groupPage(const std::vector<std::int64_t>& ids, const std::string& categ, std::int64_t total) {
  kit::Value posts = kit::Value::array();
  for (const auto id : ids) posts.push_back(groupPost(id, categ));
  return {{"state", 200}, {"data", posts}, {"total", total}};
}

// Keeps the order in which the feed lists its rows, so tests check order as well as which ids are
// present.
std::vector<std::int64_t> shownIds(const GroupFeed& feed) {
  std::vector<std::int64_t> ids;
  for (const auto& row : feed.list()) ids.push_back(row->integer("id"));
  return ids;
}

class GroupHomeVCTest : public SignedInFeedTest {
 protected:
  // Hook for the base fixture's teardown; it drops this fixture's reference to the screen.
  void releaseScreen() override { home.reset(); }

  // The flag is set before the push, so the screen's first load goes to that circle; the first
  // test counts on this to see a single "school" request.
  void open(int flag) {
    showNavigation();
    home = std::make_shared<GroupHomeVC>();
    home->setFlag(flag);
    push(home);
  }
  // at() throws when fewer requests were made or the form has no categ, so a missing request fails
  // the test instead of reading past the end.
  std::string categOfRequest(std::size_t index) const {
    return school->requests("/group/lists").at(index).form.at("categ");
  }

  std::shared_ptr<GroupHomeVC> home;
};

TEST_F(GroupHomeVCTest, OpenedOnTheSchoolCircleItLoadsOnlyThatOneUntilTheClassCircleIsShown) {
  // Replies in the order asked: school, class, school again.
  school->script("/group/lists", groupPage({40, 39}, "school", 0));
  school->script("/group/lists", groupPage({30}, "class", 29));
  school->script("/group/lists", groupPage({40, 39}, "school", 0));
  open(GroupHomeVC::schoolCircle);
  ASSERT_TRUE(waitForReplies());
  // Only the circle that is showing is loaded; the class circle sends nothing until it is
  // selected.
  ASSERT_EQ(requestCount("/group/lists"), 1u);
  EXPECT_EQ(categOfRequest(0), "school");
  EXPECT_EQ(shownIds(*home->feed(GroupHomeVC::schoolCircle)), (std::vector<std::int64_t>{40, 39}));

  // Both calls are needed: setFlag picks the circle and toSelectView shows it and starts its load.
  home->setFlag(GroupHomeVC::classCircle);
  home->toSelectView();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(categOfRequest(1), "class");
  // Back on the school circle, whose first page said no more follow: it asks again.
  home->setFlag(GroupHomeVC::schoolCircle);
  home->toSelectView();
  ASSERT_TRUE(waitForReplies());
  // A third request proves the school circle was asked again although its first page had already
  // arrived.
  EXPECT_EQ(requestCount("/group/lists"), 3u);
  EXPECT_EQ(categOfRequest(2), "school");
  // The class circle has a cursor now: it is not asked again.
  home->setFlag(GroupHomeVC::classCircle);
  home->toSelectView();
  ASSERT_TRUE(waitForReplies());
  // Only its footer, which loads by itself while it shows, goes on from the cursor.
  std::vector<std::string> classCursors;
  // Collects the id cursor of every class request. The first must be "0" from the initial load and
  // each later one "29", so no request started the class list over.
  for (const auto& request : school->requests("/group/lists")) {
    if (request.form.at("categ") == "class") classCursors.push_back(request.form.at("id"));
  }
  ASSERT_FALSE(classCursors.empty());
  EXPECT_EQ(classCursors.front(), "0");
  for (std::size_t next = 1; next < classCursors.size(); ++next) EXPECT_EQ(classCursors[next], "29");
}

TEST_F(GroupHomeVCTest, AFailedRefreshKeepsClassRowsButEmptiesSchoolRows) {
  // Seeds the store with class post 30 and school post 40 before the screen opens, so both feeds
  // have cached rows to show.
  for (const auto& [id, categ] : std::vector<std::pair<int, std::string>>{{30, "class"}, {40, "school"}}) {
    GroupModel::saveGroupData(groupPost(id, categ), true);
  }
  school->script("/group/lists", kit::Value{{"state", 500}, {"msg", "服务器忙"}});
  open(GroupHomeVC::classCircle);
  // The cached school row is listed even before any reply has come.
  EXPECT_EQ(shownIds(*home->feed(GroupHomeVC::schoolCircle)), (std::vector<std::int64_t>{40}));
  ASSERT_TRUE(waitForReplies());
  home->setFlag(GroupHomeVC::schoolCircle);
  home->toSelectView();
  ASSERT_TRUE(waitForReplies());
  // After the failed requests the class feed still shows its cached row while the school feed is
  // empty, yet post 40 stays in the store.
  EXPECT_EQ(shownIds(*home->feed(GroupHomeVC::classCircle)), (std::vector<std::int64_t>{30}));
  EXPECT_TRUE(shownIds(*home->feed(GroupHomeVC::schoolCircle)).empty());
  EXPECT_TRUE(GroupModel::findById(40));
}

TEST_F(GroupHomeVCTest, ADeletedPostLeavesOnlyTheRowWithItsId) {
  school->script("/group/lists", groupPage({30, 20, 10}, "class", 0));
  open(GroupHomeVC::classCircle);
  ASSERT_TRUE(waitForReplies());
  // Id 20 is the middle row; id 2 matches no row and must leave the list as it was.
  kit::NotificationCenter::defaultCenter().post(GroupDeleteNotification, std::int64_t{20});
  kit::NotificationCenter::defaultCenter().post(GroupDeleteNotification, std::int64_t{2});  // shown nowhere
  EXPECT_EQ(shownIds(*home->feed(GroupHomeVC::classCircle)), (std::vector<std::int64_t>{30, 10}));
  // A changed post reloads its own row wherever the deletion moved it.
  GroupModel::findById(10)->setText("content", "改过的动态");
  kit::NotificationCenter::defaultCenter().post(GroupOneNotification, std::int64_t{10});
  tester->settle();
  EXPECT_EQ(shownIds(*home->feed(GroupHomeVC::classCircle)), (std::vector<std::int64_t>{30, 10}));
  EXPECT_TRUE(tester->viewWithText("改过的动态"));
}

TEST_F(GroupHomeVCTest, ARowsHeightFollowsItsPostWhenTheRowIsReloadedOrThePageComesAgain) {
  // Two replies are queued: the first for the screen's own load and the second for the later
  // refresh, where post 20 (data index 1) carries a comment.
  school->script("/group/lists", groupPage({30, 20}, "class", 0));
  kit::Value withComments = groupPage({30, 20}, "class", 0);
  kit::Value comments = kit::Value::array();
  comments.push_back({{"id", "c1"}, {"group_id", "20"}, {"content", "好的"}, {"user", {{"nickname", "王老师"}}}});
  withComments["data"][1]["comment_list"] = comments;
  school->script("/group/lists", withComments);
  open(GroupHomeVC::classCircle);
  ASSERT_TRUE(waitForReplies());
  const auto feed = home->feed(GroupHomeVC::classCircle);
  // Height of a row in section 0; row 0 is post 30 and row 1 is post 20.
  const auto heightOf = [&](int row) { return feed->tableView()->rectForRowAtIndexPath({0, row}).size.height; };
  const double plain = heightOf(0);
  // Both rows start at the same height, which is the baseline the later checks compare against.
  ASSERT_EQ(heightOf(1), plain);

  // A comment saved for one post grows only that post's row, once its row is reloaded.
  GroupComment::saveComment(
      {{"id", "c2"}, {"group_id", "30"}, {"content", "谢谢"}, {"user", {{"nickname", "小明妈妈"}}}});
  kit::NotificationCenter::defaultCenter().post(GroupOneNotification, std::int64_t{30});
  tester->settle();
  EXPECT_GT(heightOf(0), plain);
  EXPECT_EQ(heightOf(1), plain);

  // A refreshed page brings a comment for the other post.
  feed->refresh();
  ASSERT_TRUE(waitForReplies());
  EXPECT_GT(heightOf(1), plain);
}

TEST_F(GroupHomeVCTest, APostsPhotoOpensFullScreenThroughTheApplicationsImageLoader) {
  kit::Value withPhotos = groupPage({30}, "class", 0);
  // Gives the single post two photos.
  withPhotos["data"][0]["piclist"] =
      kit::Value::array({{{"res", "seed/circle/c1.jpg"}}, {{"res", "seed/circle/c2.jpg"}}});
  school->script("/group/lists", withPhotos);
  open(GroupHomeVC::classCircle);
  ASSERT_TRUE(waitForReplies());
  const auto cell = std::dynamic_pointer_cast<GroupCell>(
      home->feed(GroupHomeVC::classCircle)->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  // Cleared so that only the loads started by the tap are checked.
  fakeContext->imageLoader->urls.clear();

  // Taps the second photo, index 1.
  cell->clickPhotoList(1);
  tester->settle();
  const auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(home->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->photoCount(), 2u);
  const auto& asked = fakeContext->imageLoader->urls;
  EXPECT_NE(std::find(asked.begin(), asked.end(), FuncPublic::fileUrl("seed/circle/c2.jpg").value_or("")), asked.end())
      << "the tapped photo is loaded, not left black";
}

TEST_F(GroupHomeVCTest, AVideoWhoseMediaItemIsNoDictionaryIsTappedWithoutThrowing) {
  kit::Value withVideo = groupPage({31}, "class", 0);
  // The media item is a bare string rather than a dictionary, which is the case clickVideo must
  // handle without throwing.
  withVideo["data"][0]["piclist"] = kit::Value::array({"seed/circle/v1.mp4"});
  school->script("/group/lists", withVideo);
  open(GroupHomeVC::classCircle);
  ASSERT_TRUE(waitForReplies());
  const auto cell = std::dynamic_pointer_cast<GroupCell>(
      home->feed(GroupHomeVC::classCircle)->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_NO_THROW(cell->clickVideo());
  tester->settle();
}

}  // namespace
