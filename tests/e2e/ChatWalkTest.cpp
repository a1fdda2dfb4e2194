#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/frame/PmrNaviViewController.h"
#include "chat/MsgListVC.h"
#include "chat/PmrChatDetailVC.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/TableView.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "services/messaging/Conversation.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr double kMessageTabX = kScreenWidth / 4 * 1.5;
constexpr double kTabBarMiddle = kScreenHeight - 24;
// A pushed screen covers at least this share of the window.
constexpr double kScreenChange = 0.2;
// Time for a screen's requests and pictures to arrive before it is photographed.
constexpr auto kLoadTime = std::chrono::milliseconds(2500);
constexpr double kDeviceSyncSeconds = 30;

// The unread count in a window's title, "芽芽屋 (N)"; none is 0.
int unreadInTitle(AppWindow& window) {
  static const std::regex counted(R"(\((\d+)\)$)");
  std::smatch match;
  const std::string title = window.title();
  return std::regex_search(title, match, counted) ? std::stoi(match[1]) : 0;
}

std::size_t unreadOn(services::Messaging& messaging) {
  std::size_t unread = 0;
  for (const auto& conversation : messaging.conversations()) unread += conversation->unreadMessagesCount();
  return unread;
}

// The demo parent and her child's teacher, each in a window of their own, find the demo chat
// history in the message tab and write each other through the relay.
class ChatWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
  }
  void TearDown() override {
    surroundings_.reset();
    AppWindowTest::TearDown();
  }
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }

  std::unique_ptr<AppWindow> logIn(const DemoUser& user, const std::string& device, int left) {
    auto window = openWindow(device);
    window->moveTo(left, 0);
    logInThroughTheWindow(*window, user.account, "chat-" + device, true);
    return window;
  }

  // Where the window's message list shows the conversation with `chatter`: a twin of the list over
  // a second device of the same user, once it holds as many unread messages as the window counts.
  kit::Point rowOf(AppWindow& window, const DemoUser& user, const std::string& chatter) {
    const auto device = messagingDevice(user);
    const auto& messaging = device->messaging();
    const std::size_t unread = static_cast<std::size_t>(unreadInTitle(window));
    kit::RunLoop::main().runUntil([&] { return unreadOn(*messaging) >= unread; }, kDeviceSyncSeconds);
    const auto list = std::make_shared<MsgListVC>(messaging);
    ScreenTwin twin(PmrNaviViewController::withRootViewController(list));
    list->refMessageList();
    for (std::size_t row = 0; row < list->datalist().size(); ++row) {
      if (list->datalist()[row]->chatter() != chatter) continue;
      auto& table = *list->mTableView();
      const kit::Rect cell = table.rectForRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(row), 0));
      return table.convertPointToView(cell.center(), nullptr);
    }
    throw std::runtime_error("the message list shows no conversation with " + chatter);
  }

  // Where the chat screen's text input is, from a twin of a chat screen.
  kit::Point chatInput(const DemoUser& user) {
    const auto device = messagingDevice(user);
    const auto chat = std::make_shared<PmrChatDetailVC>(device->messaging(), "nobody", services::ChatType::single);
    ScreenTwin twin(PmrNaviViewController::withRootViewController(chat));
    return twin.centreOfView(chat->inputBar()->textView().get());
  }

  // Clicks `point` and waits until the window changed by `share` and what it asked for arrived.
  static void step(AppWindow& window, kit::Point point, double share, const std::string& what) {
    const kit::Data before = window.settledPng();
    window.click(point);
    EXPECT_TRUE(changesFrom(window, before, share)) << what;
    std::this_thread::sleep_for(kLoadTime);
  }

  std::unique_ptr<TwinSurroundings> surroundings_;
};

TEST_F(ChatWalkTest, AMessageRaisesTheTeachersUnreadCountAndHerReadingShowsTheParentRead) {
  const DemoUser parent = demoUser("13800000001");
  const DemoUser teacher = demoUser("13800000002");
  auto parentWindow = logIn(parent, "parent", 0);
  ASSERT_FALSE(HasFatalFailure());
  auto teacherWindow = logIn(teacher, "teacher", VirtualDisplay::width - int(kScreenWidth));
  ASSERT_FALSE(HasFatalFailure());

  // The demo history waits in both message tabs, counted as unread.
  const kit::Point messageTab(kMessageTabX, kTabBarMiddle);
  step(*parentWindow, messageTab, kScreenChange, "the parent's message tab shows her conversations");
  parentWindow->screenshot("chat-1-parent-messages");
  step(*teacherWindow, messageTab, kScreenChange, "the teacher's message tab shows her conversations");
  teacherWindow->screenshot("chat-2-teacher-messages");
  const int teachersUnread = unreadInTitle(*teacherWindow);
  EXPECT_GT(teachersUnread, 0) << "the demo history is unread";

  // The parent opens the teacher's conversation and writes.
  step(*parentWindow, rowOf(*parentWindow, parent, teacher.messagingName), kScreenChange,
       "the teacher's conversation opens");
  parentWindow->screenshot("chat-3-parent-opens-teacher");
  parentWindow->click(chatInput(parent));
  parentWindow->type("Will the class go to the park tomorrow?");
  const kit::Data typed = parentWindow->settledPng();
  parentWindow->pressReturn();
  EXPECT_TRUE(changesFrom(*parentWindow, typed, 0.01)) << "the message shows as a bubble";
  parentWindow->screenshot("chat-4-parent-sent");
  expectUnread(*teacherWindow, teachersUnread + 1, "chat-5-teacher-unread-rises");

  // The teacher reads it; the parent's bubble says so.
  const kit::Data unreadLook = parentWindow->settledPng();
  step(*teacherWindow, rowOf(*teacherWindow, teacher, parent.messagingName), kScreenChange,
       "the parent's conversation opens");
  teacherWindow->screenshot("chat-6-teacher-reads");
  EXPECT_TRUE(changesFrom(*parentWindow, unreadLook, 0.0002)) << "the parent's bubble shows it was read";
  parentWindow->screenshot("chat-7-parent-sees-read");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

}  // namespace
}  // namespace e2e
