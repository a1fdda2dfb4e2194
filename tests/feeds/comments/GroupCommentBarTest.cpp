/*
 * Tests the comment bar shared by the circle and growth screens. A GroupCommentBar is made for one
 * Screen kind and builds a ChatInputToolbar. It tracks whether it answers a post or a comment,
 * keeps drafts, picks placeholders, decides which comments are the user's own, and sends to
 * "/group/addComment" or "/Grow/addComment". The fixture signs in account 7, puts a plain
 * controller at the window's root, and records the ids posted with GroupOneNotification and
 * GrowOneNotification so tests can tell which kind of item was announced as changed. build() must
 * run before any call on the bar.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "feeds/FeedsNotifications.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/GroupCommentBar.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "tests/support/ListReplies.h"
#include "tests/support/ScreenTest.h"

namespace {

using test_support::kRefused;

// A state-200 reply accepting a circle comment by the signed-in account 7 on postId.
kit::Value accepted(const std::string& commentId, const std::string& postId) {
  return {{"state", 200},
          {"data",
           {{"id", commentId},
            {"group_id", postId},
            {"account_id", "7"},
            {"replyer_type", "0"},
            {"user", {{"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}}}}}};
}

// Derives the other fields from accountId: commentBy("9", ...) gives comment id "c-9" and easemob
// name "pmr9". The post defaults to "30".
CommentModel commentBy(const std::string& accountId, const std::string& name, const std::string& replyerType,
                       const std::string& postId = "30") {
  CommentModel comment = CommentModel::initWithSender(name, "", "好");
  comment.sender_id = accountId;
  comment.sender_easename = "pmr" + accountId;
  comment.replyer_type = replyerType;
  comment.comment_id = "c-" + accountId;
  comment.group_id = postId;
  return comment;
}

class GroupCommentBarTest : public test_support::ScreenTest {
 protected:
  GroupCommentBarTest() : ScreenTest("feeds-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    // Account 7 is the one the accepted replies and the "own" cases refer to.
    signInWithStore({{"id", "7"}, {"nickname", "小明妈妈"}, {"token", "T-7"}, {"easemob_username", "pmr7"}});
    screen = std::make_shared<kit::ViewController>();
    tester->window().setRootContent(screen);
    // Both observers are registered under this, so the single removeObserver(this) in teardown
    // drops both.
    kit::NotificationCenter::defaultCenter().addObserver(this, GroupOneNotification,
                                                         [this](std::int64_t id) { changedPosts.push_back(id); });
    kit::NotificationCenter::defaultCenter().addObserver(this, GrowOneNotification,
                                                         [this](std::int64_t id) { changedRecords.push_back(id); });
  }
  void tearDownScreens() override {
    // Removed before the members are released, because the callbacks write into this fixture's
    // vectors.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    bar.reset();
    toolbar.reset();
    screen.reset();
  }

  // Each call makes a new bar and toolbar and adds the toolbar to the screen. Loops that build
  // more than once therefore remove the old toolbar at the end of each pass.
  void build(GroupCommentBar::Screen kind) {
    bar = std::make_shared<GroupCommentBar>(kind, screen);
    toolbar = bar->makeToolbar({0, 500, 375, 48});
    screen->view()->addSubview(toolbar);
    tester->settle();
  }
  std::string typed() const { return toolbar->textView()->text(); }
  void type(const std::string& text) const { toolbar->textView()->setText(text); }
  // Number of GroupComment rows cached for the post.
  std::size_t cachedComments(const std::string& postId) const { return GroupComment::GroupCommentCount(postId); }

  std::shared_ptr<kit::ViewController> screen;
  std::shared_ptr<GroupCommentBar> bar;
  std::shared_ptr<services::ChatInputToolbar> toolbar;
  std::vector<std::int64_t> changedPosts;
  std::vector<std::int64_t> changedRecords;
};

// A growth-comment acceptance: it links by growup_id rather than group_id and has empty content.
kit::Value acceptedGrowth(const std::string& commentId, const std::string& recordId) {
  return {{"state", 200},
          {"data",
           {{"id", commentId},
            {"growup_id", recordId},
            {"account_id", "7"},
            {"content", ""},
            {"user", {{"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}}}}}};
}

std::size_t cachedGrowComments(const std::string& recordId) {
  // Counts GrowComment rows in the default store whose growup_id matches.
  return kit::Store::defaultStore().count(GrowComment::entity(), {"growup_id == %@", recordId});
}

TEST_F(GroupCommentBarTest, DraftsFollowTheirPostAndTheirAddresseeAcrossPosts) {
  build(GroupCommentBar::Screen::home);
  bar->openOnPost("30");
  type("给三十的评论");
  // Account id "30" equals post id "30", so this shows that a post draft and a reply draft are
  // kept apart and not matched by the bare id.
  bar->openOnComment(commentBy("30", "王老师", "1", "31"));  // an account id equal to a post id
  EXPECT_TRUE(bar->isReplyComment());
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(bar->placeholder(), "回复王老师");
  type("给王老师的回复");

  // Reopening post 30 brings back its own draft. The reply draft then follows its addressee onto
  // post 32.
  bar->openOnPost("30");
  EXPECT_EQ(typed(), "给三十的评论");
  bar->openOnComment(commentBy("30", "王老师", "1", "32"));
  EXPECT_EQ(typed(), "给王老师的回复");
  bar->close();
  // On the home screen, close leaves reply mode and returns to the post placeholder.
  EXPECT_FALSE(bar->isReplyComment());
  EXPECT_EQ(bar->placeholder(), GroupCommentBar::postPlaceholder);
}

TEST_F(GroupCommentBarTest, TheEmptyInputShowsWhetherItCommentsOrReplies) {
  const struct {
    GroupCommentBar::Screen screen;
    const char* post;
  } screens[] = {
      {GroupCommentBar::Screen::home, GroupCommentBar::postPlaceholder},
      {GroupCommentBar::Screen::growFeed, GroupCommentBar::growFeedPlaceholder},
      {GroupCommentBar::Screen::detail, GroupCommentBar::postPlaceholder},
      {GroupCommentBar::Screen::growDetail, GroupCommentBar::postPlaceholder},
  };
  // For every screen kind the post placeholder differs by kind, but a reply always shows "回复"
  // followed by the name.
  for (const auto& each : screens) {
    SCOPED_TRACE(each.post);
    build(each.screen);
    bar->setShownPost("30");
    const auto shown = [this] { return toolbar->textView()->placeholder(); };
    EXPECT_EQ(shown(), each.post);
    bar->openOnPost("30");
    EXPECT_EQ(shown(), each.post);
    bar->openOnComment(commentBy("9", "王老师", "1"));
    EXPECT_EQ(shown(), "回复王老师");
    bar->close();
    EXPECT_EQ(shown(), each.post);
    // Removed because the next build adds a fresh toolbar to the same screen.
    toolbar->removeFromSuperview();
  }
}

TEST_F(GroupCommentBarTest, AnOwnCommentOnADetailScreenPutsTheBarBackOnThePost) {
  for (const auto kind : {GroupCommentBar::Screen::detail, GroupCommentBar::Screen::growDetail}) {
    SCOPED_TRACE(kind == GroupCommentBar::Screen::detail ? "circle detail" : "growth detail");
    build(kind);
    bar->setShownPost("30");
    bar->openOnComment(commentBy("9", "王老师", "1"));
    type("给王老师的回复");
    // Account 7 with replyer_type "0" is the user's own comment, so the bar goes back to the post
    // with an empty input. The reply draft to 王老师 is kept for later.
    bar->openOnComment(commentBy("7", "小明妈妈", "0"));
    EXPECT_FALSE(bar->isReplyComment());
    EXPECT_EQ(toolbar->textView()->placeholder(), GroupCommentBar::postPlaceholder);
    EXPECT_EQ(typed(), "");
    bar->openOnComment(commentBy("9", "王老师", "1"));
    EXPECT_EQ(typed(), "给王老师的回复");
    toolbar->removeFromSuperview();
  }
}

TEST_F(GroupCommentBarTest, ARefusedOrFailedSendKeepsItsTextAndAnAcceptedOneIsStored) {
  build(GroupCommentBar::Screen::home);
  bar->openOnPost("30");
  type("第一条");
  // The first send gets the refusal and the second the acceptance.
  school->script("/group/addComment", kRefused);
  school->script("/group/addComment", accepted("c9", "30"));
  bar->inputDidSendText("第一条");
  ASSERT_TRUE(waitForReplies());
  // A refusal shows the server's message, caches nothing, posts no notification and keeps the
  // draft.
  EXPECT_EQ(toastText(), "服务器忙");
  EXPECT_EQ(cachedComments("30"), 0u);
  EXPECT_TRUE(changedPosts.empty());
  bar->openOnPost("30");
  EXPECT_EQ(typed(), "第一条");
  dismissToast();

  bar->inputDidSendText("第一条");
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(toastText(), GroupCommentBar::sentMessage);
  EXPECT_EQ(cachedComments("30"), 1u);
  EXPECT_EQ(changedPosts, (std::vector<std::int64_t>{30}));
  const auto sent = school->requests("/group/addComment").back();
  // "-1" marks a comment with no addressee.
  EXPECT_EQ(sent.form.at("reply_to_account_id"), "-1");
  EXPECT_EQ(sent.form.at("group_id"), "30");
  bar->openOnPost("30");
  // After an accepted send the draft for the post is cleared.
  EXPECT_EQ(typed(), "");
}

TEST_F(GroupCommentBarTest, TheVariantsDifferInWhatCountsAsOwnAndWhatABlankSendDoes) {
  struct Case {
    const char* name;
    GroupCommentBar::Screen screen;
    CommentModel comment;
    bool own;
  };
  // Home counts as own only account 7 with replyer_type "0". Detail accepts replyer_type "1" but
  // also compares the nickname, so an old name is not own.
  const std::vector<Case> cases = {
      {"home, own", GroupCommentBar::Screen::home, commentBy("7", "小明妈妈", "0"), true},
      {"home, own account as a teacher", GroupCommentBar::Screen::home, commentBy("7", "小明妈妈", "1"), false},
      {"detail, own", GroupCommentBar::Screen::detail, commentBy("7", "小明妈妈", "1"), true},
      {"detail, an old nickname", GroupCommentBar::Screen::detail, commentBy("7", "旧名字", "0"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.screen);
    EXPECT_EQ(bar->isOwnComment(c.comment), c.own);
    bar->setShownPost("30");
    bar->openOnPost("30");
    // A send of only spaces and a newline is refused with the empty-comment toast on both screens,
    // and no request goes out.
    bar->inputDidSendText(" \n ");
    EXPECT_EQ(toastText(), GroupCommentBar::emptyCommentMessage);
    dismissToast();
  }
  EXPECT_EQ(requestCount("/group/addComment"), 0u);
}

TEST_F(GroupCommentBarTest, AReplyThenAPostCommentOnTheDetailCarriesNoAddressee) {
  build(GroupCommentBar::Screen::detail);
  bar->setShownPost("30");
  // Opening a reply and closing it before sending must leave no trace of the addressee.
  bar->openOnComment(commentBy("9", "王老师", "1"));
  bar->close();
  school->script("/group/addComment", accepted("c1", "30"));
  bar->inputDidSendText("好的");
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/group/addComment").back();
  EXPECT_EQ(sent.form.at("reply_to_account_id"), "-1");
  // Both addressee fields are "-1", and the stored comment has an empty reply name.
  EXPECT_EQ(sent.form.at("replyer_to_type"), "-1");
  const auto stored = kit::Store::defaultStore().findFirst(GroupComment::entity(), {"id == %@", "c1"});
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text("reply_to_account_name"), "");
}

TEST_F(GroupCommentBarTest, GrowthScreensRecogniseOwnCommentsByTheirOwnRules) {
  struct Case {
    const char* name;
    GroupCommentBar::Screen screen;
    CommentModel comment;
    bool own;
  };
  // The growth feed goes by account id alone, so an old nickname still counts as own; the growth
  // detail also needs the current nickname.
  const std::vector<Case> cases = {
      {"growth feed, own under an old nickname", GroupCommentBar::Screen::growFeed, commentBy("7", "旧名字", "-1"),
       true},
      {"growth feed, another account", GroupCommentBar::Screen::growFeed, commentBy("8", "小明妈妈", "-1"), false},
      {"growth detail, own", GroupCommentBar::Screen::growDetail, commentBy("7", "小明妈妈", "-1"), true},
      {"growth detail, an old nickname", GroupCommentBar::Screen::growDetail, commentBy("7", "旧名字", "-1"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.screen);
    EXPECT_EQ(bar->isOwnComment(c.comment), c.own);
  }
}

TEST_F(GroupCommentBarTest, TheGrowthDetailSendsEvenABlankCommentAndStoresItUnderItsRecordQuietly) {
  build(GroupCommentBar::Screen::growDetail);
  bar->setShownPost("40");
  // The placeholder switches to the reply, yet commentParam carries no replyerType on this screen.
  bar->openOnComment(commentBy("9", "王老师", "1", "40"));
  EXPECT_EQ(bar->placeholder(), "回复王老师");
  EXPECT_FALSE(bar->commentParam().replyerType);
  bar->close();
  EXPECT_EQ(bar->placeholder(), GroupCommentBar::postPlaceholder);
  school->script("/Grow/addComment", acceptedGrowth("g1", "40"));
  // A single space is sent here, unlike the blank sends on the other screens.
  bar->inputDidSendText(" ");
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/Grow/addComment").back();
  EXPECT_EQ(sent.form.at("growup_id"), "40");
  EXPECT_EQ(sent.form.at("reply_account_id"), "-1");
  // Growth requests name the addressee as reply_account_id and send no replyer_to_type.
  EXPECT_EQ(sent.form.count("replyer_to_type"), 0u);
  EXPECT_EQ(toastText(), "");
  // The comment is cached as a GrowComment and not a GroupComment, and only the growth
  // notification fires, for record 40.
  EXPECT_EQ(cachedGrowComments("40"), 1u);
  EXPECT_EQ(cachedComments("40"), 0u);
  EXPECT_EQ(changedRecords, (std::vector<std::int64_t>{40}));
  EXPECT_TRUE(changedPosts.empty());
}

TEST_F(GroupCommentBarTest, TheGrowthFeedKeepsItsReplyWhenTheBarCloses) {
  build(GroupCommentBar::Screen::growFeed);
  bar->openOnPost("40");
  EXPECT_EQ(bar->placeholder(), GroupCommentBar::growFeedPlaceholder);
  bar->openOnComment(commentBy("9", "王老师", "1", "40"));
  type("谢谢老师");
  // On the growth feed close keeps reply mode and the typed text, though the placeholder shows the
  // feed's text again.
  bar->close();
  EXPECT_TRUE(bar->isReplyComment());
  EXPECT_EQ(typed(), "谢谢老师");
  EXPECT_EQ(bar->placeholder(), GroupCommentBar::growFeedPlaceholder);
  school->script("/Grow/addComment", acceptedGrowth("g2", "40"));
  bar->inputDidSendText("谢谢老师");
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/Grow/addComment").back();
  // The reply still goes to account 9, and the stored row keeps the addressee's name.
  EXPECT_EQ(sent.form.at("reply_account_id"), "9");
  const auto stored = kit::Store::defaultStore().findFirst(GrowComment::entity(), {"id == %@", "g2"});
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text("reply_to_account_name"), "王老师");
}

TEST_F(GroupCommentBarTest, DeletingAnOwnGrowthCommentAsksTheGrowthPathAndDropsTheCachedOne) {
  build(GroupCommentBar::Screen::growDetail);
  bar->setShownPost("40");
  // Seeds the cached comment "c-7" under record 40, matching the id commentBy("7", ...) produces.
  GrowComment::saveCommentGroup({{"id", "c-7"}, {"account_id", "7"}, {"nickname", "小明妈妈"}}, "40");
  school->script("/Grow/delComment", kit::Value{{"state", 200}, {"msg", "删除成功"}});
  bar->openOnComment(commentBy("7", "小明妈妈", "-1", "40"));
  // Opening the user's own comment offers the delete item; the half second lets it appear before
  // the tap.
  advance(0.5);
  ASSERT_TRUE(tester->tapText(GroupCommentBar::deleteItem));
  ASSERT_TRUE(waitForReplies());
  // The delete goes only through the growth path, the cached row is dropped, and record 40 is
  // announced as changed.
  EXPECT_EQ(school->requests("/Grow/delComment").back().form.at("comment_id"), "c-7");
  EXPECT_EQ(requestCount("/Group/delComment"), 0u);
  EXPECT_EQ(cachedGrowComments("40"), 0u);
  EXPECT_EQ(changedRecords, (std::vector<std::int64_t>{40}));
}

}  // namespace
