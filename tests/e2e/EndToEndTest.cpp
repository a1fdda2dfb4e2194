#include <gtest/gtest.h>

#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/WalkConstants.h"

namespace e2e {
namespace {

// Two parents of the community write to each other through the relay.
using EndToEndTest = AppWindowTest;

TEST_F(EndToEndTest, ParentAndTeacherLogInAndChatThroughTheRelay) {
  const DemoUser parent = demoUser("13800000001");
  const DemoUser teacher = demoUser("13800000002");

  auto parentWindow = openWindow("parent");
  parentWindow->moveTo(0, 0);
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*parentWindow, parent.account, "e2e-parent"));
  auto teacherWindow = openWindow("teacher");
  teacherWindow->moveTo(VirtualDisplay::width - int(kScreenWidth), 0);
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*teacherWindow, teacher.account, "e2e-teacher"));
  EXPECT_EQ(parentWindow->title(), kWindowTitle);

  // Each writes from a second device of their own; the other's window counts it as unread.
  const auto parentPhone = messagingDevice(parent);
  const auto teacherPhone = messagingDevice(teacher);
  parentPhone->sendText(teacher.messagingName, "Good morning, is Lele's class going out today?");
  expectUnread(*teacherWindow, 1, "e2e-5-teacher-unread");
  teacherPhone->sendText(parent.messagingName, "Yes, to the park at ten.");
  expectUnread(*parentWindow, 1, "e2e-6-parent-unread");

  // A message to a closed window waits at the relay until the application starts again.
  EXPECT_EQ(teacherWindow->close(), 0);
  parentPhone->sendText(teacher.messagingName, "Thank you!");
  teacherWindow = openWindow("teacher");
  teacherWindow->moveTo(VirtualDisplay::width - int(kScreenWidth), 0);
  expectUnread(*teacherWindow, 2, "e2e-7-teacher-restarted");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

}  // namespace
}  // namespace e2e
