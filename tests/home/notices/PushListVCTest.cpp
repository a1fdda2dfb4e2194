/*
 * Tests PushListVC, which reads system messages from an in-process messaging client. The tests
 * cover paging in tens behind a refresh footer, marking the conversation read, channel-specific
 * titles, passing a tapped message's code and resource to a callback, row heights and emoji text.
 * SetUp creates a hub on a manual clock, registers and logs in one user, and records the two
 * notifications the list posts. Tests send messages and wait for the unread count before calling
 * open, so the messages are already in the conversation when the list is pushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "home/notices/PushListVC.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/TableView.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/support/ScreenTest.h"

namespace {

constexpr const char* kUser = "pmr5";

class PushListVCTest : public test_support::ScreenTest {
 protected:
  PushListVCTest() : ScreenTest("home-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    // The hub stamps messages using hubClock, which moves only when send advances it.
    hub = std::make_shared<services::MessagingHub>("app#key", hubClock);
    ASSERT_TRUE(hub->registerAccount(kUser, "pw"));
    // The client keeps its data under the test home and delivers on the main run loop, so waitFor
    // must spin that loop for messages to arrive.
    messaging = std::make_shared<services::InProcessMessaging>(hub, testHome().home() / "im", kit::RunLoop::main());
    messaging->start("app#key", "pmr_production");
    ASSERT_TRUE(messaging->login(kUser, "pw"));
    // Each post of either name is appended to `posted`, so repeats count; the first test expects
    // four entries after two loads.
    for (const char* name : {"NotiMessageList", "setupUnreadMessageCount"}) {
      kit::NotificationCenter::defaultCenter().addObserver(
          this, name, [this, name](const kit::Notification&) { posted.emplace_back(name); });
    }
  }
  void tearDownScreens() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    navigation.reset();
    list.reset();
    (void)messaging->logout(false);
  }

  // Messages a second apart, so that their order by time is plain.
  void send(const std::string& channel, const std::string& text, kit::Value ext) {
    hubClock->advance(1);
    ASSERT_TRUE(hub->sendSystemMessage(channel, kUser, services::MessageContent::makeText(text, std::move(ext))));
  }
  // Sends messages numbered 1 to count, so the newest has the highest number, then waits until all
  // of them are unread.
  void sendNumbered(const std::string& channel, int count) {
    for (int number = 1; number <= count; ++number) send(channel, "消息" + std::to_string(number), {{"code", 0}});
    // The conversation lookup may return null until the first message has arrived, hence the null
    // check in the wait.
    const auto conversation = [&] { return messaging->conversation(channel, services::ChatType::single, false); };
    ASSERT_TRUE(waitFor([&] { return conversation() && conversation()->unreadMessagesCount() == std::size_t(count); }));
  }

  void open(const std::string& channel) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    list = std::make_shared<PushListVC>(messaging);
    list->setChatter(channel);
    // Each tap that hands something on is recorded as a (code, resource) pair, so a tap that calls
    // nothing leaves no entry.
    list->setOnOpen([this](int code, const std::string& res) { opened.emplace_back(code, res); });
    navigation->pushViewController(list, true);
    advance(kit::ViewController::transitionDuration);
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> shown;
    for (const auto& push : list->datalist()) shown.push_back(push.message.content.text);
    return shown;
  }

  std::shared_ptr<kit::ManualClock> hubClock = std::make_shared<kit::ManualClock>();
  std::shared_ptr<services::MessagingHub> hub;
  std::shared_ptr<services::InProcessMessaging> messaging;
  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<PushListVC> list;
  std::vector<std::string> posted;
  std::vector<std::pair<int, std::string>> opened;
};

// With fifteen messages, the first load shows the newest ten, 15 down to 6, clears the unread
// count and posts both notifications once. The next page adds 5 down to 1, sets the footer to no
// more data and posts both again.
TEST_F(PushListVCTest, FifteenMessagesPageTenThenFiveAndAreMarkedRead) {
  sendNumbered("kindergarten", 15);
  open("kindergarten");
  EXPECT_EQ(list->title(), "园区消息");
  EXPECT_EQ(texts().size(), 10u);
  EXPECT_EQ(texts().front(), "消息15");
  EXPECT_EQ(texts().back(), "消息6");
  EXPECT_EQ(messaging->conversation("kindergarten", services::ChatType::single, false)->unreadMessagesCount(), 0u);
  EXPECT_EQ(posted, (std::vector<std::string>{"NotiMessageList", "setupUnreadMessageCount"}));
  ASSERT_TRUE(kit::RefreshFooter::of(*list->mTableView()));

  list->nextDatalist();
  EXPECT_EQ(texts().size(), 15u);
  EXPECT_EQ(texts().back(), "消息1");
  EXPECT_EQ(kit::RefreshFooter::of(*list->mTableView())->state(), kit::RefreshState::noMoreData);
  EXPECT_EQ(posted.size(), 4u);
}

// With exactly ten, the first page is full, so the footer stays. Only the empty second page
// switches it to no more data, leaving ten rows.
TEST_F(PushListVCTest, ExactlyTenKeepsTheFooterUntilAnEmptyPage) {
  sendNumbered("admin", 10);
  open("admin");
  EXPECT_EQ(list->title(), "系统消息");
  list->nextDatalist();
  EXPECT_EQ(texts().size(), 10u);
  EXPECT_EQ(kit::RefreshFooter::of(*list->mTableView())->state(), kit::RefreshState::noMoreData);
}

// Nothing was ever sent on this channel, so there is no conversation: no rows and no footer.
TEST_F(PushListVCTest, AMissingChannelShowsNothing) {
  open("user");
  EXPECT_EQ(list->title(), "我的消息");
  EXPECT_TRUE(list->datalist().empty());
  EXPECT_FALSE(kit::RefreshFooter::of(*list->mTableView()));
}

// Three messages: a page with code 101 and a link, a reply with code given as the string "208",
// and one with no extension. Only one row shows "查看详情". Tapping all three yields just {208, "12"}:
// the string code is read as a number, while the page and the plain message call nothing.
TEST_F(PushListVCTest, ATapHandsOnTheCodeAndResourceExceptForPagesAndPlainMessages) {
  send("kindergarten", "", {{"title", "网页"}, {"code", 101}, {"res", "http://127.0.0.1/page"}});
  send("kindergarten", "请查看", {{"title", "园长回复"}, {"code", "208"}, {"res", "12"}});
  send("kindergarten", "无扩展", nullptr);
  const auto conversation = [&] { return messaging->conversation("kindergarten", services::ChatType::single, false); };
  ASSERT_TRUE(waitFor([&] { return conversation() && conversation()->unreadMessagesCount() == 3; }));
  open("kindergarten");
  ASSERT_EQ(texts().size(), 3u);
  EXPECT_TRUE(tester->viewWithText("查看详情"));
  EXPECT_EQ(kit::findViewsContainingText(*list->mTableView(), "查看详情").size(), 1u);

  for (int row = 0; row < 3; ++row) list->didSelectRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(row, 0));
  EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{{208, "12"}}));
}

// Both messages have the same text, so their content heights match; the 20-point difference comes
// only from the second row being last.
TEST_F(PushListVCTest, TheLastRowIsTwentyPointsTaller) {
  send("admin", "同一条", {{"code", 0}});
  send("admin", "同一条", {{"code", 0}});
  const auto conversation = [&] { return messaging->conversation("admin", services::ChatType::single, false); };
  ASSERT_TRUE(waitFor([&] { return conversation() && conversation()->unreadMessagesCount() == 2; }));
  open("admin");
  const double first = list->heightForRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(0, 0));
  const double last = list->heightForRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(1, 0));
  EXPECT_DOUBLE_EQ(last - first, 20);
}

// Bracketed codes the list knows become emoji, while an unknown one stays as written. The
// screenshot call must produce a non-empty path.
TEST_F(PushListVCTest, EmojiCodesShowAsEmojiInTheBubbles) {
  send("user", "您的请假申请已通过[爱心]", {{"title", "请假"}, {"code", 210}, {"res", ""}});
  send("user", "李老师赞了宝贝的成长记录[强]", {{"title", "成长档案"}, {"code", 301}, {"res", ""}});
  send("user", "欢迎使用[微笑]，[不是表情]", {{"code", 0}});
  const auto conversation = [&] { return messaging->conversation("user", services::ChatType::single, false); };
  ASSERT_TRUE(waitFor([&] { return conversation() && conversation()->unreadMessagesCount() == 3; }));
  open("user");
  EXPECT_TRUE(tester->viewWithText("欢迎使用\U0001F60A，[不是表情]"));
  EXPECT_TRUE(tester->viewWithText("李老师赞了宝贝的成长记录\U0001F44D"));
  EXPECT_TRUE(kit::findViewsContainingText(*list->mTableView(), "[强]").empty());
  EXPECT_FALSE(tester->writeScreenshotNamed("push-list").empty());
}

}  // namespace
