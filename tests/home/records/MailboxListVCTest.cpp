/*
 * Drives the mailbox list and the letter form through a fake school server with scripted replies,
 * checking which pages are asked, which rows show and how deletes and sends end. Each test scripts
 * the replies for an endpoint before opening, and they are used in the order scripted, so a
 * refused reply placed between successes decides which request fails. The list fixture builds a
 * navigation stack with a plain root, pushes the list and waits until every reply has landed. The
 * form fixture and the race suite build on it, and results are read back through the requests the
 * fake recorded, chiefly the "page" field of each list request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "home/records/MailboxAddVC.h"
#include "home/records/MailboxListVC.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/TableView.h"
#include "tests/support/ListReplies.h"
#include "tests/support/ScreenTest.h"
#include "widgets/XMTextView.h"

namespace {

using test_support::kRefused;
using test_support::pageReply;

// One letter row in the server's shape; the unanswered rows carry an empty reply.
kit::Value letter(int id, const std::string& reply = "") {
  return {{"id", std::to_string(id)},
          {"content", "信" + std::to_string(id)},
          {"add_time", "2026-05-03 09:30:00"},
          {"reply", reply}};
}

// Ids run downwards from newest, so letterPage(12, 10, 2) holds ids 12 to 3; total goes to
// pageReply unchanged.
kit::Value letterPage(int newest, int count, int total) {
  kit::Value rows = kit::Value::array();
  for (int id = newest; id > newest - count; --id) rows.push_back(letter(id));
  return pageReply(rows, total);
}

// A success reply with empty data, used for both delete and send.
const kit::Value kDone = {{"state", 200}, {"msg", "成功"}, {"data", {}}};

// Collects ids in list order, so a test can compare which letters remain and in what order.
std::vector<std::string> idsOf(const std::vector<Letter>& letters) {
  std::vector<std::string> ids;
  for (const auto& letter : letters) ids.push_back(letter.id);
  return ids;
}

class MailboxListVCTest : public test_support::ScreenTest {
 protected:
  MailboxListVCTest() : ScreenTest("home-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
  }
  // Releases the navigation stack before the list; the form fixture overrides this and releases
  // its form first.
  void tearDownScreens() override {
    navigation.reset();
    list.reset();
  }

  // atOnce runs right after the push, before the transition time is advanced and before any reply
  // is awaited, so a test can look at the HUD while the first request is pending.
  void open(const std::function<void()>& atOnce = {}) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    list = std::make_shared<MailboxListVC>();
    navigation->pushViewController(list, true);
    if (atOnce) atOnce();
    // Advancing the transition completes the push; only then are the replies awaited and the table
    // settled.
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  // Page numbers as sent, one entry per recorded list request, in request order.
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> pages;
    for (const auto& request : school->requests("/mailbox/lists")) pages.push_back(request.form.at("page"));
    return pages;
  }

  // Taps "删除" in the confirmation that shows.
  void confirmDelete() {
    tester->settle();
    ASSERT_TRUE(alert());
    const auto button = kit::findViewWithText(*alert(), "删除");
    ASSERT_TRUE(button);
    ASSERT_TRUE(tester->tap(*button));
    ASSERT_TRUE(waitForReplies());
    // The alert must be gone before the caller reads the toast or taps the next row.
    ASSERT_TRUE(tester->runUntil([&] { return alert() == nullptr; }, 1));
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<MailboxListVC> list;
};

TEST_F(MailboxListVCTest, OpeningAsksTheFirstPageUnderTheHudThenAgainAndShowsItOnce) {
  school->script("/mailbox/lists", letterPage(12, 10, 2));
  open([&] { EXPECT_TRUE(isHudShowing()); });
  // Opening asks page 1 twice, and the list still holds ten rows, not twenty.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(list->datalist().size(), 10u);
  // After the first page the table carries a refresh footer.
  EXPECT_TRUE(kit::RefreshFooter::of(*list->mTableView()));
  EXPECT_TRUE(tester->viewWithText("信12"));
}

TEST_F(MailboxListVCTest, AnAnsweredLetterShowsTheReplyUnderItsHeading) {
  kit::Value rows = kit::Value::array({letter(2, "已安排"), letter(1)});
  // The reply is written out so the first row has a reply text and the second none.
  school->script("/mailbox/lists", kit::Value{{"state", 200}, {"msg", ""}, {"data", rows}, {"total", 1}});
  open();
  EXPECT_TRUE(tester->viewWithText("已安排"));
  // The heading appears exactly once, for the answered row only.
  EXPECT_EQ(kit::findViewsContainingText(*list->mTableView(), "园长回复").size(), 1u);
  const double answered = list->heightForRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(0, 0));
  const double plain = list->heightForRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(1, 0));
  // The answered row is taller because it also holds the reply.
  EXPECT_GT(answered, plain);
}

TEST_F(MailboxListVCTest, AFailedLoadMoreStepsBackSoTheSamePageIsAskedAgain) {
  // The first two replies answer the two opening requests, the refusal answers the first load more
  // and the last reply answers the retry.
  school->script("/mailbox/lists", letterPage(30, 10, 3));
  school->script("/mailbox/lists", letterPage(30, 10, 3));
  school->script("/mailbox/lists", kRefused);
  school->script("/mailbox/lists", letterPage(20, 10, 3));
  open();
  list->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  // pageIndex counts from zero while the request's page counts from one, so stepping back to 0
  // makes the next load more ask page "2" again.
  EXPECT_EQ(list->pageIndex(), 0);
  EXPECT_EQ(list->datalist().size(), 10u);  // the shown rows stay

  list->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "2", "2"}));
  EXPECT_EQ(list->datalist().size(), 20u);
  // pageIndex 1 now matches page "2", which succeeded.
  EXPECT_EQ(list->pageIndex(), 1);
}

TEST_F(MailboxListVCTest, DeletingAsksFirstAndDropsTheLetterOnlyOnSuccess) {
  school->script("/mailbox/lists", letterPage(3, 3, 1));
  // The first delete is refused and the second succeeds, both for the same row.
  school->script("/mailbox/delete", kRefused);
  school->script("/mailbox/delete", kDone);
  open();
  const auto deleteButton = list->mTableView()->viewWithTag(1);  // the second row's
  ASSERT_TRUE(deleteButton);
  ASSERT_TRUE(tester->tap(*deleteButton));
  EXPECT_EQ(alert()->message(), "是否删除该数据？");
  confirmDelete();
  EXPECT_EQ(toastText(), "服务器忙");
  // A refused delete leaves all three letters in place.
  EXPECT_EQ(idsOf(list->datalist()), (std::vector<std::string>{"3", "2", "1"}));
  // Dismissing the toast lets the next toastText read the second delete's toast.
  dismissToast();

  // After the refusal the second row's button still carries tag 1 and again stands for letter 2.
  ASSERT_TRUE(tester->tap(*list->mTableView()->viewWithTag(1)));
  confirmDelete();
  EXPECT_EQ(toastText(), "删除成功");
  EXPECT_EQ(idsOf(list->datalist()), (std::vector<std::string>{"3", "1"}));
  const auto deletes = school->requests("/mailbox/delete");
  ASSERT_EQ(deletes.size(), 2u);
  // The successful delete names the letter by its id, 2, not by its row.
  EXPECT_EQ(deletes[1].form.at("mailbox_id"), "2");
}

class MailboxAddVCTest : public MailboxListVCTest {
 protected:
  // A three-letter page answers the list under the form, so popping back lands on a loaded list.
  void openForm() {
    school->script("/mailbox/lists", letterPage(3, 3, 1));
    open();
    form = std::make_shared<MailboxAddVC>();
    navigation->pushViewController(form, true);
    advance(kit::ViewController::transitionDuration);
  }
  // Tapping the text view first sends the typed text into it; each call appends to what is already
  // there.
  void write(const std::string& text) {
    ASSERT_TRUE(tester->tap(*form->tvContent()));
    tester->type(text);
    tester->settle();
  }
  // The form is released before the base releases the stack and the list.
  void tearDownScreens() override {
    form.reset();
    MailboxListVCTest::tearDownScreens();
  }

  std::shared_ptr<MailboxAddVC> form;
};

// Concatenates piece times; zero or negative times give an empty string.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(MailboxAddVCTest, TheCounterTurnsRedPast200AndSendingIsRefused) {
  openForm();
  EXPECT_EQ(form->wordCount()->text(), "0/200");
  // "园" takes three bytes in UTF-8, yet the counter reads 200, so it counts characters, not bytes.
  write(repeated("园", 200));
  EXPECT_EQ(form->wordCount()->text(), "200/200");
  // 200 is still within the limit and stays light gray; the 201st character turns it red.
  EXPECT_EQ(form->wordCount()->textColor(), kit::Color::lightGrayColor());
  write("长");
  EXPECT_EQ(form->wordCount()->text(), "201/200");
  EXPECT_EQ(form->wordCount()->textColor(), kit::Color::redColor());
  form->clickSubmit();
  EXPECT_EQ(toastText(), "内容超过限定字数");
  // Over-long text is refused before any request goes out.
  EXPECT_EQ(requestCount("/mailbox/addmail"), 0u);
}

TEST_F(MailboxAddVCTest, BlankTextIsRefusedAndAFailedSendKeepsTheForm) {
  openForm();
  // Spaces and newlines alone count as no content.
  write(" \n ");
  form->clickSubmit();
  EXPECT_EQ(toastText(), "请输入意见内容");
  EXPECT_EQ(requestCount("/mailbox/addmail"), 0u);
  dismissToast();

  school->script("/mailbox/addmail", kRefused);
  // write appends, so the view now holds the earlier blanks followed by this text.
  write("请问几点放学？\n");
  form->clickSubmit();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(toastText(), "服务器忙");
  EXPECT_EQ(navigation->topViewController(), form);
  // After a failed send the form stays on top with its text exactly as typed.
  EXPECT_EQ(form->tvContent()->text(), " \n 请问几点放学？\n");
  // The content sent is trimmed at both ends: " \n 请问几点放学？\n" goes out as "请问几点放学？".
  EXPECT_EQ(school->requests("/mailbox/addmail")[0].form.at("content"), "请问几点放学？");
}

TEST_F(MailboxAddVCTest, ASentLetterReturnsToTheListWhichAsksTheFirstPageAgain) {
  openForm();
  school->script("/mailbox/addmail", kDone);
  // Exactly 200 characters is accepted and sent.
  write(repeated("园", 200));
  form->clickSubmit();
  ASSERT_TRUE(waitForReplies());
  // After the send the form pops; advancing the transition lets the list's reload go out and be
  // answered.
  advance(kit::ViewController::transitionDuration);
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(navigation->topViewController(), list);
  // A successful send empties the form's text view.
  EXPECT_EQ(form->tvContent()->text(), "");
  // The third page-1 request is the list reloading on return.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "1"}));
}

struct RaceCase {
  std::string name;
  // True issues the pull down before the load more.
  bool pullDownFirst;
  std::vector<std::string> pagesAsked;  // sorted: the fake answers in whatever order they arrive
};

// Runs the race test once for each RaceCase given below.
class MailboxListRaceTest : public MailboxListVCTest, public testing::WithParamInterface<RaceCase> {};

// A pull down and a load more in either order: the list shows the pull down's first page alone.
TEST_P(MailboxListRaceTest, APullDownWinsOverALoadMore) {
  const auto& race = GetParam();
  // The first two replies answer the opening requests; the one with ids 20 down to 11 is what the
  // list must end up showing.
  school->script("/mailbox/lists", letterPage(30, 10, 3));
  school->script("/mailbox/lists", letterPage(30, 10, 3));
  school->script("/mailbox/lists", letterPage(20, 10, 3));
  open();
  if (race.pullDownFirst) list->toHeaderRereshing();
  list->toFooterRereshing();
  if (!race.pullDownFirst) list->toHeaderRereshing();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  auto pages = pagesAsked();
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, race.pagesAsked);
  // A first id of "20" shows that the rows come from the third scripted reply and not from the
  // opening's ids, which start at 30.
  EXPECT_EQ(idsOf(list->datalist()).front(), "20");
  EXPECT_EQ(list->datalist().size(), 10u);
  // The pull down leaves pageIndex at the first page even when a load more also went out.
  EXPECT_EQ(list->pageIndex(), 0);
}

// The name generator turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(EitherOrder, MailboxListRaceTest,
                         testing::Values(
                             // The load more goes out, and its reply is dropped as the pull down supersedes it.
                             RaceCase{"LoadMoreThenPullDown", false, {"1", "1", "1", "2"}},
                             // No load more while the pull down is pending: its page would follow the old list.
                             RaceCase{"PullDownThenLoadMore", true, {"1", "1", "1"}}),
                         [](const testing::TestParamInfo<RaceCase>& info) { return info.param.name; });

}  // namespace
