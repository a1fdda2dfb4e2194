#pragma once

#include <memory>
#include <string>

#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessageContent.h"
#include "services/messaging/MessagingHub.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {

// "me" (account id "1") logged in, with a client of an in-process hub where "bob" and "carl" are
// logged in too.
class ChatHubTest : public ChatRecordsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<services::InProcessMessaging> connect(const std::string& name);
  // One message to "me", a second after the one before.
  void sendToMe(services::Messaging& from, services::MessageContent content);
  void systemMessageToMe(const std::string& from, const std::string& text);
  // Draws the window as it stands into the screenshots' folder as "<name>.png".
  void writeScreenshot(const std::string& name) const;

  std::shared_ptr<services::MessagingHub> hub_;
  std::shared_ptr<services::InProcessMessaging> me_;
  std::shared_ptr<services::InProcessMessaging> bob_;
  std::shared_ptr<services::InProcessMessaging> carl_;
};

}  // namespace chat_test
