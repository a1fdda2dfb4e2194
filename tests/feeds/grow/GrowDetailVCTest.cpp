/*
 * Tests the growth record detail screen: how comment rows lay out, how the screen fills when
 * opened from the feed with a record or from elsewhere with only an id, replying to and deleting
 * comments, and the feed's routes into detail and album. openFromFeed hands over a saved row and a
 * row index with the flag fromFeed, while openById sets only grow_id with fromElsewhere. The
 * fixture records every id posted with GrowOneNotification in changedRecords. releaseScreen
 * removes that observer before dropping the screen, since its callback captures the fixture.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "feeds/FeedsNotifications.h"
#include "feeds/comments/GroupCommentBar.h"
#include "feeds/comments/GroupCommentCell.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowDetailVC.h"
#include "feeds/grow/GrowModel.h"
#include "feeds/grow/GrowViewController.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/UiTester.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextView.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "tests/feeds/SignedInFeedTest.h"
#include "widgets/QAlert.h"

namespace {

// A comment on record 40 whose author's chat name is "pmr" plus the account id, so name links can
// be matched to authors.
kit::Value comment(const std::string& id, const std::string& accountId, const std::string& nickname,
                   const std::string& time, const std::string& content) {
  return {{"id", id},
          {"growup_id", "40"},
          {"account_id", accountId},
          {"add_time", time},
          {"content", content},
          {"user", {{"nickname", nickname}, {"easemob_username", "pmr" + accountId}}}};
}

// Record 40 by account 7 with one praise and three comments listed as c2, c1, c3; the from-feed
// test expects them shown as c1, c2, c3.
kit::Value demoRecord() {
  return {{"id", 40},
          {"add_time", "2026-12-10 08:30:00"},
          {"account_id", "7"},
          {"content", "今天第一次自己穿好了鞋子，还帮妹妹系了鞋带。"},
          {"height", "105"},
          {"weight", "17"},
          {"user", {{"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}}},
          {"praise", {{{"account_id", "9"}, {"nickname", "王老师"}, {"easemob_username", "pmr9"}}}},
          {"comment",
           {comment("c2", "9", "王老师", "2026-12-10 09:10:00", "真棒！在幼儿园也很能干。"),
            comment("c1", "8", "小红妈妈", "2026-12-10 09:00:00", "好厉害"),
            comment("c3", "7", "小明妈妈", "2026-12-10 09:20:00", "谢谢老师")}}};
}

// Reads each shown comment's id as text, in list order.
std::vector<std::string> shownIds(const GrowDetailVC& detail) {
  std::vector<std::string> ids;
  for (const auto& row : detail.datalist()) ids.push_back(row->text("id"));
  return ids;
}

class GrowDetailVCTest : public SignedInFeedTest {
 protected:
  void SetUp() override {
    SignedInFeedTest::SetUp();
    kit::NotificationCenter::defaultCenter().addObserver(this, GrowOneNotification,
                                                         [this](std::int64_t id) { changedRecords.push_back(id); });
  }
  void releaseScreen() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    detail.reset();
  }

  void openFromFeed(std::shared_ptr<kit::Row> record, std::size_t row) {
    showNavigation();
    detail = std::make_shared<GrowDetailVC>();
    detail->setObj(std::move(record));
    detail->setIds(row);
    detail->setFlag(GrowDetailVC::fromFeed);
    push(detail);
  }
  void openById(const std::string& recordId) {
    showNavigation();
    detail = std::make_shared<GrowDetailVC>();
    detail->setGrow_id(recordId);
    detail->setFlag(GrowDetailVC::fromElsewhere);
    push(detail);
  }
  // Selecting a comment row either turns the bar into a reply or offers deletion; settle lets that
  // happen before the test checks.
  void tapComment(int row) {
    detail->didSelectRowAtIndexPath(*detail->mTableView(), {0, row});
    tester->settle();
  }

  std::shared_ptr<GrowDetailVC> detail;
  std::vector<std::int64_t> changedRecords;
};

TEST_F(GrowDetailVCTest, ACommentRowNamesItsAuthorAndAddresseeAndGrowsWithItsText) {
  struct Case {
    const char* name;
    kit::Value comment;
    std::string line;
    std::vector<std::string> links;
    bool minimumHeight;
  };
  // The reply_to fields make the row name both the author and the addressee.
  kit::Value reply = comment("c2", "7", "小明妈妈", "2026-12-10 09:10:00", "谢谢老师，回家后也会继续练习的。");
  reply["reply_to_account_name"] = "王老师";
  reply["reply_to_account_easename"] = "pmr9";
  // A comment with no text keeps the minimum layout height of 66, and the longer reply grows past
  // it; links are expected in order, author then addressee.
  const std::vector<Case> cases = {
      {"on the record, no text", comment("c1", "8", "小红妈妈", "2026-12-10 09:00:00", ""), "小红妈妈", {"pmr8"}, true},
      {"a reply", reply, "小明妈妈回复王老师", {"pmr7", "pmr9"}, false},
  };
  // One cell shows each comment in turn, as the table reuses it.
  const auto view = std::make_shared<GroupCommentCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto row = GrowComment::saveCommentGroup(c.comment, "40");
    const auto layout = GroupCommentCell::layout(*row, 375);
    view->showGrow(*row, layout, {});
    const auto names = kit::findViews<kit::RichTextLabel>(*view);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front()->attributedText().text(), c.line);
    std::vector<std::string> links;
    for (const auto& link : names.front()->attributedText().links()) {
      // Only links with a non-zero length count.
      if (link.length > 0) links.push_back(link.info.get<std::string>());
    }
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(layout.height == 66, c.minimumHeight);
  }
}

TEST_F(GrowDetailVCTest, FromTheFeedTheRecordAndItsCachedCommentsShowAtOnceWithoutAsking) {
  openFromFeed(GrowModel::saveGrowData(demoRecord(), true), 3);
  // The cached comments appear as c1, c2, c3 even though the record lists c2 first, and no detail
  // request is made.
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"c1", "c2", "c3"}));
  ASSERT_TRUE(detail->headerCell());
  EXPECT_EQ(detail->headerCell()->flag(), GrowDetailVC::fromFeed);
  // grow_id comes from the record's integer id 40 as the text "40".
  EXPECT_EQ(detail->grow_id(), "40");
  EXPECT_EQ(requestCount("/grow/detail"), 0u);
  tester->writeScreenshotNamed("grow-detail");
}

TEST_F(GrowDetailVCTest, ByIdTheRecordIsAskedForOnceWhileTheCommentsComeOnlyFromTheCache) {
  struct Case {
    const char* name;
    kit::Value reply;
    bool header;
  };
  kit::Value fresh = demoRecord();
  // The server copy carries only c9, which must never appear, since comments come only from the
  // cache.
  fresh["comment"] = {comment("c9", "9", "王老师", "2026-12-11 10:00:00", "服务器上的新评论")};
  const std::vector<Case> cases = {
      {"accepted", kit::Value{{"state", 200}, {"data", fresh}}, true},
      {"refused", kit::Value{{"state", 404}, {"msg", "该成长记录已被删除"}}, false},
  };
  // Both replies are queued up front: the first pass gets the acceptance and the second the
  // refusal.
  for (const auto& c : cases) school->script("/grow/detail", c.reply);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass empties the record cache and record 40's comments and then caches only c1, so any
    // other shown comment would have come from the reply.
    kit::Store::defaultStore().deleteAll(GrowModel::entity());
    kit::Store::defaultStore().saveOrKeepPending();
    GrowComment::deleteByGroupid("40");
    GrowComment::saveCommentGroup(comment("c1", "8", "小红妈妈", "2026-12-10 09:00:00", "好厉害"), "40");
    const std::size_t asked = requestCount("/grow/detail");
    openById("40");
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(requestCount("/grow/detail"), asked + 1);
    EXPECT_EQ(school->requests("/grow/detail").back().form.at("id"), "40");
    // A header cell and obj exist only when the service accepted the request.
    EXPECT_EQ(static_cast<bool>(detail->headerCell()), c.header);
    EXPECT_EQ(static_cast<bool>(detail->obj()), c.header);
    EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"c1"}));
  }
}

TEST_F(GrowDetailVCTest, AReplyToAnotherCommentIsAppendedAndTellsTheFeedTheRecordsId) {
  openFromFeed(GrowModel::saveGrowData(demoRecord(), true), 3);
  tapComment(1);  // 王老师
  // Tapping another author's comment turns the bar into a reply addressed to that author.
  EXPECT_TRUE(detail->commentBar()->isReplyComment());
  EXPECT_EQ(detail->commentBar()->placeholder(), "回复王老师");
  school->script("/Grow/addComment",
                 kit::Value{{"state", 200}, {"data", comment("c4", "7", "小明妈妈", "2026-12-10 10:00:00", "好的")}});
  detail->commentBar()->inputDidSendText("好的");
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/Grow/addComment").back();
  EXPECT_EQ(sent.form.at("growup_id"), "40");
  // reply_account_id is the tapped comment's author, 9.
  EXPECT_EQ(sent.form.at("reply_account_id"), "9");
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"c1", "c2", "c3", "c4"}));
  EXPECT_EQ(detail->datalist().back()->text("reply_to_account_name"), "王老师");
  // Record 40 is announced once, so the feed can refresh that record.
  EXPECT_EQ(changedRecords, (std::vector<std::int64_t>{40}));
}

TEST_F(GrowDetailVCTest, AnOwnCommentIsOfferedForDeletionAndGoesFromListAndCache) {
  openFromFeed(GrowModel::saveGrowData(demoRecord(), true), 3);
  school->script("/Grow/delComment", kit::Value{{"state", 200}, {"msg", "删除成功"}});
  tapComment(2);  // 小明妈妈, the signed-in parent
  // Tapping one's own comment offers deletion instead of a reply; the half-second advance lets the
  // sheet appear.
  EXPECT_FALSE(detail->commentBar()->isReplyComment());
  advance(0.5);
  const auto sheet = tester->find<QAlert>();
  ASSERT_TRUE(sheet);
  const auto item = kit::findViewWithText(*sheet, GroupCommentBar::deleteItem);
  ASSERT_TRUE(item);
  ASSERT_TRUE(tester->tap(*item));
  ASSERT_TRUE(waitForReplies());
  // The deleted id is the tapped row's, c3, and the comment leaves both the list and the store.
  EXPECT_EQ(school->requests("/Grow/delComment").back().form.at("comment_id"), "c3");
  EXPECT_EQ(shownIds(*detail), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_FALSE(kit::Store::defaultStore().findFirst(GrowComment::entity(), {"id == %@", "c3"}));
  EXPECT_EQ(changedRecords, (std::vector<std::int64_t>{40}));
}

TEST_F(GrowDetailVCTest, TheFeedOpensARowsRecordInItsDetailAndTheHeaderAvatarTheAlbum) {
  // The feed list returns the demo record; the album reply is for the album that the avatar tap
  // opens later.
  school->script("/Grow/lists", kit::Value{{"state", 200}, {"data", {demoRecord()}}, {"total", 0}});
  school->script("/Grow/album", kit::Value{{"state", 200}, {"data", kit::Value::array()}, {"total", 0}});
  showNavigation();
  auto feed = std::make_shared<GrowViewController>();
  push(feed);
  ASSERT_TRUE(waitForReplies());
  ASSERT_EQ(feed->datalist().size(), 1u);

  feed->didSelectRowAtIndexPath(*feed->mTableView(), {0, 0});
  advance(kit::ViewController::transitionDuration);
  const auto opened = std::dynamic_pointer_cast<GrowDetailVC>(navigation->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->flag(), GrowDetailVC::fromFeed);
  // The detail gets the feed's own row object, so it makes no detail request.
  EXPECT_EQ(opened->obj(), feed->datalist().front());
  EXPECT_EQ(requestCount("/grow/detail"), 0u);
  navigation->popViewController(true);
  advance(kit::ViewController::transitionDuration);

  ASSERT_TRUE(feed->uHeadimg());
  ASSERT_TRUE(tester->tap(*feed->uHeadimg()));
  advance(kit::ViewController::transitionDuration);
  const auto album = std::dynamic_pointer_cast<GrowAlbumVC>(navigation->topViewController());
  ASSERT_TRUE(album);
  // The album opened from the feed's avatar carries an empty id.
  EXPECT_EQ(album->ids(), "");
  ASSERT_TRUE(waitForReplies());
}

}  // namespace
