#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ChatWindowsTest.h"
#include "tests/e2e/VirtualDisplay.h"

namespace e2e {
namespace {

using ChatWalkTest = ChatWindowsTest;

TEST_F(ChatWalkTest, AMessageRaisesTheTeachersUnreadCountAndHerReadingShowsTheParentRead) {
  const DemoUser parent = demoUser("13800000001");
  const DemoUser teacher = demoUser("13800000002");
  auto parentWindow = openMessages(parent, "chat-parent", 0);
  ASSERT_FALSE(HasFatalFailure());
  auto teacherWindow = openMessages(teacher, "chat-teacher", VirtualDisplay::width - int(kScreenWidth));
  ASSERT_FALSE(HasFatalFailure());

  // The demo history waits in both message tabs, counted as unread.
  parentWindow->screenshot("chat-1-parent-messages");
  teacherWindow->screenshot("chat-2-teacher-messages");
  const int teachersUnread = unreadInTitle(*teacherWindow);
  EXPECT_GT(teachersUnread, 0) << "the demo history is unread";

  // The parent opens the teacher's conversation and writes.
  openConversation(*parentWindow, parent, teacher.messagingName);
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
  openConversation(*teacherWindow, teacher, parent.messagingName);
  teacherWindow->screenshot("chat-6-teacher-reads");
  EXPECT_TRUE(changesFrom(*parentWindow, unreadLook, 0.0002)) << "the parent's bubble shows it was read";
  parentWindow->screenshot("chat-7-parent-sees-read");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

}  // namespace
}  // namespace e2e
