/*
 * Tests GroupDetailVC, opened either from a cached post row or from a group id alone, against
 * scripted replies from the school server. The tests check the order of cached comments, and that
 * no request is made when a row is given. They check that a post the server reports gone is
 * dropped from the cache while its comments are still listed, and that any other refusal keeps the
 * cached copy. They also cover the praise sign's bounce and a refused praise, the header's comment
 * count, and the comment bar's reply and cancel state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupDetailVC.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/GroupCommentBar.h"
#include "kit/data/Row.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextView.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "tests/feeds/SignedInFeedTest.h"
#include "widgets/QAlert.h"

namespace {

// Every comment belongs to post 30 and differs only in id, time and content; replyer_type is fixed
// at "1".
kit::Value comment(const std::string& id, const std::string& time) {
  return {{"id", id}, {"group_id", "30"}, {"add_time", time}, {"content", "评论" + id}, {"replyer_type", "1"}};
}

// The comment ids in the order the detail lists them.
std::vector<std::string> shownIds(const GroupDetailVC& detail) {
  std::vector<std::string> ids;
  for (const auto& row : detail.datalist()) ids.push_back(row->text("id"));
  return ids;
}

class GroupDetailVCTest : public SignedInFeedTest {
 protected:
  void releaseScreen() override { detail.reset(); }

  // `post` may be null, in which case the screen knows only `groupID` and must fetch the post and
  // its comments.
  void open(std::shared_ptr<kit::Row> post, const std::string& groupID) {
    showNavigation();
    detail = std::make_shared<GroupDetailVC>();
    detail->setObj(std::move(post));
    detail->setGroupID(groupID);
    push(detail);
  }

  std::shared_ptr<GroupDetailVC> detail;
};

TEST_F(GroupDetailVCTest, FromTheFeedTheCachedCommentsShowOldestFirstWithoutAsking) {
  // The comments are saved newest first; the detail is expected to list them oldest first.
  const auto post = GroupModel::saveGroupData(
      {{"id", 30}, {"categ", "class"}, {"comment_list", {comment("b", "2026-12-02"), comment("a", "2026-12-01")}}},
      true);
  open(post, "30");
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(detail->headerCell());
  EXPECT_EQ(detail->headerCell()->flag(), GroupCell::detailHeader);
  // A cached row is enough to show the post, so neither the detail endpoint nor the comment
  // endpoint may be called.
  EXPECT_EQ(requestCount("/group/detail") + requestCount("/group/comment"), 0u);
}

TEST_F(GroupDetailVCTest, APostGoneFromTheServerLeavesTheCacheAndStillListsItsComments) {
  GroupModel::saveGroupData({{"id", 30}, {"categ", "class"}}, true);
  // This state is the one that FeedsApi::saysPostGone accepts, so the screen should drop its
  // cached post.
  school->script("/group/detail", kit::Value{{"state", 400404}, {"msg", "该动态已删除"}});
  school->script("/group/comment", kit::Value{{"state", 200}, {"data", {comment("c", "2026-12-03")}}, {"total", 1}});
  open(nullptr, "30");
  // Waits for the comment request and for listed rows, then for every reply, so the detail reply
  // is handled before the asserts.
  ASSERT_TRUE(waitFor([&] { return requestCount("/group/comment") == 1 && !shownIds(*detail).empty(); }));
  ASSERT_TRUE(waitForReplies());
  EXPECT_FALSE(GroupModel::findById(30));
  EXPECT_FALSE(detail->obj());
  EXPECT_FALSE(detail->headerCell());
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"c"}));
  EXPECT_EQ(school->requests("/group/detail").front().form.at("group_id"), "30");
}

TEST_F(GroupDetailVCTest, AnotherRefusalOfThePostKeepsTheCachedCopy) {
  GroupModel::saveGroupData({{"id", 30}, {"categ", "class"}}, true);
  // A plain 500 refusal must leave the cached post in place.
  school->script("/group/detail", kit::Value{{"state", 500}, {"msg", "服务器忙"}});
  school->script("/group/comment", kit::Value{{"state", 200}, {"data", kit::Value::array()}, {"total", 0}});
  open(nullptr, "30");
  ASSERT_TRUE(waitFor([&] { return requestCount("/group/comment") == 1; }));
  ASSERT_TRUE(waitForReplies());
  EXPECT_TRUE(GroupModel::findById(30));
}

TEST_F(GroupDetailVCTest, ThePraiseSignBouncesAtOnceAndARefusedPraiseChangesNothing) {
  const auto post = GroupModel::saveGroupData({{"id", 30}, {"categ", "class"}, {"isPraise", "0"}}, true);
  school->script("/group/addPraise", kit::Value{{"state", 500}, {"msg", "点赞失败"}});
  open(post, "30");
  const auto cell = detail->headerCell();
  ASSERT_TRUE(cell);
  const auto& sign = *cell->praisebtn()->imageView();
  const auto scale = [&] { return sign.transform().a; };

  // The scripted refusal applies to both taps; its message must appear as a toast.
  ASSERT_TRUE(tester->tap(*cell->praisebtn()));
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(toastText(), "点赞失败");
  dismissToast();
  advance(0.5);
  ASSERT_TRUE(tester->tap(*cell->praisebtn()));  // starts the bounce again
  const struct {
    double at;
    double scale;
  } bounce[] = {{0.2, 2}, {0.5, 0.8}, {GroupCell::praiseBounceDuration, 1}};
  // Elapsed time is tracked, so each advance covers only the gap to the next checkpoint.
  double now = 0;
  for (const auto& step : bounce) {
    advance(step.at - now);
    now = step.at;
    EXPECT_NEAR(scale(), step.scale, 0.05) << step.at;
  }
  EXPECT_TRUE(sign.transform().isIdentity());

  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(requestCount("/group/addPraise"), 2u);
  // Both refused praises must leave the cached flag at "0".
  EXPECT_EQ(GroupModel::findById(30)->text("isPraise"), "0");
}

TEST_F(GroupDetailVCTest, TheHeadersCommentCountFollowsASentAndADeletedComment) {
  const auto post =
      GroupModel::saveGroupData({{"id", 30}, {"categ", "class"}, {"comment_list", {comment("a", "2026-12-01")}}}, true);
  open(post, "30");
  const auto shownCount = [&] { return detail->headerCell()->commentbtn()->currentTitle(); };
  ASSERT_EQ(shownCount(), "1");

  // The server answers the send with comment b, which must be listed after a and counted in the
  // header.
  school->script("/group/addComment", kit::Value{{"state", 200}, {"data", comment("b", "2026-12-02")}});
  detail->commentBar()->inputDidSendText("评论b");
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(shownCount(), "2");

  // The delete is scripted under the path the bar requests; the header count must drop back to 1.
  school->script("/Group/delComment", kit::Value{{"state", 200}});
  detail->commentBar()->deleteComment("b", "30");
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"a"}));
  EXPECT_EQ(shownCount(), "1");
}

TEST_F(GroupDetailVCTest, CancellingTheDeleteSheetOfAnOwnCommentLeavesTheBarCommentingOnThePost) {
  // Stamps a comment with its author's account and user, so a comment by account 7 counts as the
  // signed-in user's own.
  const auto by = [](kit::Value comment, const std::string& accountId, const std::string& nickname) {
    comment["account_id"] = accountId;
    comment["user"] = {{"nickname", nickname}, {"easemob_username", "pmr" + accountId}};
    return comment;
  };
  const auto post = GroupModel::saveGroupData(
      {{"id", 30},
       {"categ", "class"},
       {"comment_list",
        {by(comment("a", "2026-12-01"), "9", "王老师"), by(comment("b", "2026-12-02"), "7", "小明妈妈")}}},
      true);
  open(post, "30");
  const auto toolbar = detail->commentBar()->inputBar();
  const auto row = [&](int index) { return detail->tableView()->cellForRowAtIndexPath({0, index}); };
  // Tapping another user's comment turns the bar into a reply to that user, shown in the
  // placeholder.
  ASSERT_TRUE(tester->tap(*row(0)));
  EXPECT_EQ(toolbar->textView()->placeholder(), "回复王老师");
  tester->type("给王老师");

  // Tapping one's own comment opens a sheet; cancelling it must bring the bar back to commenting
  // on the post, with an empty field.
  ASSERT_TRUE(tester->tap(*row(1)));
  advance(0.5);
  const auto sheet = tester->find<QAlert>();
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*sheet, "取消")));
  advance(0.5);
  EXPECT_FALSE(detail->commentBar()->isReplyComment());
  EXPECT_EQ(toolbar->textView()->placeholder(), GroupCommentBar::postPlaceholder);
  EXPECT_EQ(toolbar->textView()->text(), "");  // the reply's text stays filed under its addressee

  ASSERT_TRUE(tester->tap(*row(0)));
  // Replying to the same comment again brings back the draft typed for that user.
  EXPECT_EQ(toolbar->textView()->text(), "给王老师");
}

}  // namespace
