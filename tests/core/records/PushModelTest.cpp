/*
 * Checks PushModel's store of system push messages: saving them, counting them by the "code" field
 * of their extension, and deleting by code with the notifications and read marks that deleting
 * triggers. systemMessage builds a message with an empty text body whose extension carries the
 * fields under test. The fixture observes two notification names in SetUp and removes itself in
 * TearDown, so no observer outlives the test object its handler captures. Rows belong to the
 * logged-in user, so tests switch users with logInAs to see the split.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/records/PushModel.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/core/records/RecordsTest.h"

namespace core_test {
namespace {

// The sender defaults to "admin", the same conversation the read-mark test checks unread counts
// in.
services::Message systemMessage(std::string messageId, kit::Value ext, std::string from = "admin") {
  services::Message message;
  message.messageId = std::move(messageId);
  message.from = std::move(from);
  message.content = services::MessageContent::makeText("", std::move(ext));
  return message;
}

class PushModelTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // Each observed notification name is appended to posted in arrival order, so tests can compare
    // the exact sequence.
    for (const char* name : {"NotiMessageList", "NotiPushRed"}) {
      kit::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const kit::Notification& note) { posted.push_back(note.name); });
    }
  }
  void TearDown() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    RecordsTest::TearDown();
  }

  std::vector<std::string> posted;
};

TEST_F(PushModelTest, CountsByCodeWhetherTheCodeCameAsNumberOrText) {
  logInAs("42");
  // Code 205 arrives once as a number and once as text, and both must count. A null code, a
  // missing code and a null extension must still save but count under no code, 0 included.
  const std::vector<kit::Value> extensions = {{{"code", 205}, {"flag", 1}},
                                              {{"code", "205"}, {"res", "12"}},
                                              {{"code", 206}},
                                              {{"code", nullptr}},
                                              {{"title", "无代码"}},
                                              nullptr};
  int next = 0;
  for (const auto& ext : extensions) PushModel::savePushMessage(systemMessage("m" + std::to_string(++next), ext));

  EXPECT_EQ(PushModel::countByCode(205), 2u);
  EXPECT_EQ(PushModel::countByCode(206), 1u);
  EXPECT_EQ(PushModel::countByCode(0), 0u);
  EXPECT_EQ(PushModel::countByCode(301), 0u);
}

TEST_F(PushModelTest, AMessageSavedTwiceIsStoredOnce) {
  logInAs("42");
  // Saving m1 twice leaves two rows for 205 (m1 and m2), so a repeated messageId is ignored for
  // the same user. For user 43 the same id is stored again, so the duplicate check is per user.
  PushModel::savePushMessage(systemMessage("m1", {{"code", 205}}));
  PushModel::savePushMessage(systemMessage("m1", {{"code", 205}}));
  PushModel::savePushMessage(systemMessage("m2", {{"code", 205}}));
  EXPECT_EQ(PushModel::countByCode(205), 2u);

  // The same message reaching another user on this device is that user's too.
  logInAs("43");
  PushModel::savePushMessage(systemMessage("m1", {{"code", 205}}));
  EXPECT_EQ(PushModel::countByCode(205), 1u);
}

TEST_F(PushModelTest, CountsAndClearingSeeOnlyTheLoggedInUsersRows) {
  logInAs("42");
  PushModel::savePushMessage(systemMessage("a1", {{"code", 205}}));
  PushModel::savePushMessage(systemMessage("a2", {{"code", 205}}));
  PushModel::savePushMessage(systemMessage("a3", {{"code", 203}}));

  // Deleting 205 as user 43 must leave user 42's two rows for 205, and deleting as user 42 must
  // leave its row for 203.
  logInAs("43");
  EXPECT_EQ(PushModel::countByCode(205), 0u);
  PushModel::savePushMessage(systemMessage("b1", {{"code", 205}}));
  EXPECT_EQ(PushModel::countByCode(205), 1u);
  PushModel::deletePushByCode(205);
  EXPECT_EQ(PushModel::countByCode(205), 0u);

  logInAs("42");
  EXPECT_EQ(PushModel::countByCode(205), 2u);
  PushModel::deletePushByCode(205);
  EXPECT_EQ(PushModel::countByCode(205), 0u);
  EXPECT_EQ(PushModel::countByCode(203), 1u);
}

TEST_F(PushModelTest, ClearingPostsBothNotificationsEvenWithNothingToClear) {
  logInAs("42");
  // Both names must be posted, in this order, even though the store holds no rows for the code.
  PushModel::deletePushByCode(205);
  EXPECT_EQ(posted, (std::vector<std::string>{"NotiMessageList", "NotiPushRed"}));
}

TEST_F(PushModelTest, ClearingMarksTheMessagesReadInTheirConversation) {
  // Sets up a hub and an in-process client logged in under the messaging name that logInAs("42")
  // stores. The hub delivers two system messages from admin, and runUntil waits until both show as
  // unread before they are saved into PushModel.
  const auto hub = std::make_shared<services::MessagingHub>("app#key", clock);
  ASSERT_TRUE(hub->registerAccount("pmr42", "pw"));
  const auto messaging = std::make_shared<services::InProcessMessaging>(hub, home / "im", kit::RunLoop::main());
  messaging->start("app#key", "pmr_production");
  ASSERT_TRUE(messaging->login("pmr42", "pw"));
  fakeContext.context().systemMessages = messaging;
  logInAs("42");
  ASSERT_TRUE(hub->sendSystemMessage("admin", "pmr42", services::MessageContent::makeText("", {{"code", 205}})));
  ASSERT_TRUE(hub->sendSystemMessage("admin", "pmr42", services::MessageContent::makeText("", {{"code", 206}})));
  const auto admin = [&] { return messaging->conversation("admin", services::ChatType::single, false); };
  ASSERT_TRUE(runUntil([&] { return admin() && admin()->unreadMessagesCount() == 2; }));
  for (const auto& message : admin()->loadMessages("", 10)) PushModel::savePushMessage(message);

  // Deleting code 205 must mark its message read in the conversation, taking the unread count from
  // 2 to 1. The 206 message stays unread and stays stored.
  PushModel::deletePushByCode(205);

  EXPECT_EQ(admin()->unreadMessagesCount(), 1u);
  EXPECT_EQ(PushModel::countByCode(206), 1u);
  (void)messaging->logout(false);
}

}  // namespace
}  // namespace core_test
