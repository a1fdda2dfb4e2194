#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chat/conversations/MsgListVC.h"
#include "home/notices/PushListVC.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/TableView.h"
#include "services/messaging/Conversation.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/MessagingDevice.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkTest.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr const char* kSchoolChannel = "kindergarten";
constexpr const char* kSchoolChannelTitle = "园区消息";
constexpr const char* kDetails = "查看详情";
// How long the twin's device waits for the relay to hand it what the window received.
constexpr double kRelaySeconds = 30;
// The relay hands a mailbox over in one go; this leaves time for a second round.
constexpr double kRelayGrace = 2;
// Two navigation bars with one title differ in no more than this share (a red dot lit in one).
constexpr double kSameBar = 0.01;
const kit::Rect kNavigationBarArea(0, 0, kScreenWidth, kit::NavigationBar::height);

// The topmost "查看详情" of `list` that shows whole within the window.
std::shared_ptr<kit::View> topDetailsLink(ScreenTwin& twin, PushListVC& list) {
  std::shared_ptr<kit::View> top;
  double topY = kScreenHeight;
  for (const auto& label : kit::findViews<kit::Label>(*list.mTableView())) {
    if (label->text() != kDetails) continue;
    const kit::Rect frame = twin.frameOfView(label.get());
    if (frame.maxY() <= kScreenHeight && frame.minY() < topY) {
      top = label;
      topY = frame.minY();
    }
  }
  return top;
}

// The demo parent opens the school's channel in the message tab and follows a message's
// "查看详情" to the screen it names.
class SchoolChannelWalkTest : public WalkTest {
 protected:
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }
};

TEST_F(SchoolChannelWalkTest, AMessagesDetailsLinkOpensTheScreenItNames) {
  ASSERT_NO_FATAL_FAILURE(logIn(kDemoParent, "channel"));
  logInTwins();
  step(tabBarItem(kMessageTab), kScreenChange, "the message tab opens");

  // The twins list what a second device of the same user received: the same messages, in the
  // same order.
  const auto device = messagingDevice(demoUser(kDemoParent));
  const auto messaging = device->messaging();
  ASSERT_TRUE(kit::RunLoop::main().runUntil(
      [&] { return messaging->conversation(kSchoolChannel, services::ChatType::single, false) != nullptr; },
      kRelaySeconds))
      << "the relay hands the twin the school's channel";
  kit::RunLoop::main().runUntil([] { return false; }, kRelayGrace);
  {
    ScreenTwin conversations(navigated(std::make_shared<MsgListVC>(messaging)));
    step(conversations.centreOfText(kSchoolChannelTitle), kScreenChange, "the school's channel opens");
  }
  window_->screenshot("channel-1-bubbles");

  const auto list = std::make_shared<PushListVC>(messaging);
  list->setChatter(kSchoolChannel);
  ScreenTwin twin(navigated(list));
  const auto link = topDetailsLink(twin, *list);
  ASSERT_TRUE(link) << "a message of the school names a screen";
  const kit::Point point = twin.centreOfView(link.get());
  twin.tester().tapAt(point);
  twin.runFor(kTwinAnimations);
  ASSERT_NE(list->navigationController()->topViewController(), list) << "the twin's link opens a screen";
  // The window is compared once its screen has its answer, so the twin waits for its own too.
  EXPECT_TRUE(twin.waitFor([] { return !kit::ProgressHUD::isVisible(); }, kRelaySeconds));
  twin.runFor(kTwinAnimations);

  step(point, kScreenChange, "查看详情 opens the screen its message names");
  window_->screenshot("channel-2-details");
  const WindowPixels opened(twin.png());
  EXPECT_TRUE(eventually(
      [&] { return WindowPixels(window_->png()).differenceFrom(opened, kNavigationBarArea) <= kSameBar; }, 10))
      << "the window's navigation bar names the screen the twin opened";
  back();
  window_->screenshot("channel-3-back");
}

}  // namespace
}  // namespace e2e
