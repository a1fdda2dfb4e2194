/*
 * Checks messages that reached the user's messaging client before any shell was shown. On showing,
 * the shell looks for unread system messages, files them by code in PushModel and posts
 * NotiPushRed, and a later start must not file them again. restartShell drops the shown shell and
 * builds a new one on the same client, so each start reads the same stored messages.
 */
#include <gtest/gtest.h>

#include "core/context/AppContext.h"
#include "core/records/PushModel.h"
#include "tests/app/tabshell/TabShellTest.h"

namespace tabshell_test {
namespace {

using services::MessageContent;

// A second system message kind, filed under code 203, so the tests can tell filing by code apart.
const kit::Value kNoticeBoard{{"code", "203"}, {"flag", "1"}, {"res", "9"}};

// Messages that reached the device before any shell listened, as during the silent re-login.
class TabShellEarlierMessagesTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    cacheUser("42", userName, "我");
  }

  void restartShell() {
    // Both the window's and the fixture's references go before the new shell is made, so two
    // shells never listen at once.
    tester->window().setRootContent(nullptr);
    shell.reset();
    showShell();
  }
};

TEST_F(TabShellEarlierMessagesTest, AnEarlierSystemMessageLightsItsDotOnceAcrossStarts) {
  sendFrom("admin", MessageContent::makeText("班级圈有新动态", kCircleNotice));
  // pmr7 is no system channel, so only the admin notice is filed: one record and one post.
  sendAs("pmr7", MessageContent::makeText("你好", kCircleNotice));
  const auto pushRed = countPosts("NotiPushRed");

  showShell();
  EXPECT_EQ(PushModel::countByCode(205), 1u);
  EXPECT_EQ(*pushRed, 1);

  restartShell();
  EXPECT_EQ(PushModel::countByCode(205), 1u);
  EXPECT_EQ(*pushRed, 1);
}

TEST_F(TabShellEarlierMessagesTest, AMessageBothDeliveredAndFoundIsStoredOnce) {
  showShell();
  // Delivered while a shell listens, then found again by the next start; the count must stay 1.
  sendFrom("kindergarten", MessageContent::makeText("园区通知", kCircleNotice));
  restartShell();
  EXPECT_EQ(PushModel::countByCode(205), 1u);
}

TEST_F(TabShellEarlierMessagesTest, ClearedMessagesStayClearedAfterARestart) {
  // Clearing marks the messages read through the application's messaging client.
  AppContextInstallation installation{AppContext{}};
  installation.context().systemMessages = messaging;
  showShell();
  sendFrom("admin", MessageContent::makeText("班级圈有新动态", kCircleNotice));
  // Clears what was filed under 205; the restart must not bring it back from the client's
  // messages.
  PushModel::deletePushByCode(205);

  restartShell();
  EXPECT_EQ(PushModel::countByCode(205), 0u);
}

TEST_F(TabShellEarlierMessagesTest, AnUnreadMessageBehindAReadOneIsFound) {
  // The 203 notice is older and the 205 notice is the newest, so only the newest is marked read
  // below.
  sendFrom("user", MessageContent::makeText("园区通知", kNoticeBoard));
  sendFrom("user", MessageContent::makeText("班级圈有新动态", kCircleNotice));
  const auto conversation = messaging->conversation("user", services::ChatType::single, false);
  ASSERT_TRUE(conversation);
  const auto newest = conversation->loadMessages("", 1);
  ASSERT_EQ(newest.size(), 1u);
  // The shell must look past the read newest message to find the unread 203 behind it.
  conversation->markMessageAsRead(newest.front().messageId);

  showShell();
  EXPECT_EQ(PushModel::countByCode(203), 1u);
  EXPECT_EQ(PushModel::countByCode(205), 0u);
}

}  // namespace
}  // namespace tabshell_test
