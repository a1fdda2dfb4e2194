/*
 * A fixture that puts the demo parent and teacher in windows on the virtual display and finds
 * where their screens' controls are. It finds them by building twins of the same screens over a
 * second messaging device of the same user. rowOf waits until that device holds at least the
 * unread count shown in the window's title, then lays out a twin message list and maps the
 * chatter's row to window coordinates. openConversation clicks that point and retries once. The
 * twin surroundings are created after the base SetUp and released before the base TearDown.
 */
#include "tests/e2e/ChatWindowsTest.h"

#include <cstddef>
#include <regex>
#include <stdexcept>

#include "app/frame/PmrNaviViewController.h"
#include "chat/conversations/MsgListVC.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/TableView.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "services/messaging/Conversation.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"

namespace e2e {
namespace {

// After this wait rowOf goes on with whatever the second device has synced, without failing.
constexpr double kDeviceSyncSeconds = 30;

// Sums the unread counts of all conversations the device holds, to compare with a window title's
// count.
std::size_t unreadOn(services::Messaging& messaging) {
  std::size_t unread = 0;
  for (const auto& conversation : messaging.conversations()) unread += conversation->unreadMessagesCount();
  return unread;
}

}  // namespace

int unreadInTitle(AppWindow& window) {
  // Matches only a parenthesised number at the very end of the title, so "芽芽屋 (12)" gives 12 and a
  // bare title gives 0.
  static const std::regex counted(R"(\((\d+)\)$)");
  std::smatch match;
  const std::string title = window.title();
  return std::regex_search(title, match, counted) ? std::stoi(match[1]) : 0;
}

void ChatWindowsTest::SetUp() {
  AppWindowTest::SetUp();
  // Needs the service started by the base SetUp for its config path. The twin database lives in
  // the test's sandbox.
  surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
}

void ChatWindowsTest::TearDown() {
  // Released before the base tears down, the reverse of SetUp's order.
  surroundings_.reset();
  AppWindowTest::TearDown();
}

std::unique_ptr<AppWindow> ChatWindowsTest::openMessages(const DemoUser& user, const std::string& device, int left) {
  auto window = openWindow(device);
  window->moveTo(left, 0);
  // The login screenshots take the device's name as prefix. `true` expects unread messages on the
  // tab shell.
  logInThroughTheWindow(*window, user.account, device + "-login", true);
  // After a fatal login failure the tab step is skipped, but the window is still returned so the
  // caller can check HasFatalFailure.
  if (!::testing::Test::HasFatalFailure())
    step(*window, tabBarItem(kMessageTab), kScreenChange, "the message tab opens");
  return window;
}

kit::Point ChatWindowsTest::rowOf(AppWindow& window, const DemoUser& user, const std::string& chatter) {
  const auto device = messagingDevice(user);
  const auto& messaging = device->messaging();
  const auto unread = static_cast<std::size_t>(unreadInTitle(window));
  // A timeout here is ignored; the twin list is built from what has synced so far.
  kit::RunLoop::main().runUntil([&] { return unreadOn(*messaging) >= unread; }, kDeviceSyncSeconds);
  const auto list = std::make_shared<MsgListVC>(messaging);
  ScreenTwin twin(PmrNaviViewController::withRootViewController(list));
  list->refMessageList();
  // The first row whose chatter matches wins.
  for (std::size_t row = 0; row < list->datalist().size(); ++row) {
    if (list->datalist()[row]->chatter() != chatter) continue;
    auto& table = *list->mTableView();
    const kit::Rect cell = table.rectForRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(row), 0));
    // Converts to the twin's window coordinates, which the real window shares since both lay out
    // the same screen.
    return table.convertPointToView(cell.center(), nullptr);
  }
  // Reached only when no listed conversation has this chatter.
  throw std::runtime_error("the message list shows no conversation with " + chatter);
}

kit::Point ChatWindowsTest::chatInput(const DemoUser& user) {
  const auto device = messagingDevice(user);
  // The input bar's layout does not depend on the chatter, so a placeholder conversation is
  // enough.
  const auto chat = std::make_shared<PmrChatDetailVC>(device->messaging(), "nobody", services::ChatType::single);
  ScreenTwin twin(PmrNaviViewController::withRootViewController(chat));
  return twin.centreOfView(chat->inputBar()->textView().get());
}

void ChatWindowsTest::openConversation(AppWindow& window, const DemoUser& user, const std::string& chatter) {
  const kit::Point row = rowOf(window, user, chatter);
  const kit::Data before = window.settledPng();
  window.click(row);
  // Both checks compare against the same `before`, so a retried click passes once either click
  // changed the screen.
  if (!changesFrom(window, before, kScreenChange)) window.click(row);
  EXPECT_TRUE(changesFrom(window, before, kScreenChange)) << "the conversation with " << chatter << " opens";
  // Lets the pushed conversation finish settling before the caller clicks or screenshots.
  window.waitUntilQuiet();
}

}  // namespace e2e
