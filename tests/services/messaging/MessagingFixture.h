#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Clock.h"
#include "services/Messaging.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/support/TempFolder.h"

namespace services::test {

// Writes down everything a client's listener hears.
class RecordingListener : public MessagingListener {
 public:
  void connectionStateChanged(ConnectionState state) override { states.push_back(state); }
  void loggedInElsewhere() override { ++loggedInElsewhereCount; }
  void conversationListChanged() override { ++listChanges; }
  void messagesReceived(const std::vector<Message>& messages) override {
    received.insert(received.end(), messages.begin(), messages.end());
  }
  void commandMessagesReceived(const std::vector<Message>& messages) override {
    commands.insert(commands.end(), messages.begin(), messages.end());
  }
  void readAcksReceived(const std::vector<Message>& messages) override {
    readAcked.insert(readAcked.end(), messages.begin(), messages.end());
  }
  void groupLeft(const GroupEvent& event) override { groupEvents.push_back(event); }
  void groupJoined(const GroupEvent& event) override { groupEvents.push_back(event); }
  void invitationReceived(const GroupEvent& event) override { groupEvents.push_back(event); }

  std::vector<ConnectionState> states;
  int loggedInElsewhereCount = 0;
  int listChanges = 0;
  std::vector<Message> received;
  std::vector<Message> commands;
  std::vector<Message> readAcked;
  std::vector<GroupEvent> groupEvents;
};

// A hub with the accounts "ann", "bob", "cat" and "dan" (password "pw-<name>"), a manual clock
// on the main run loop, and a fresh folder for the clients' stores.
class MessagingFixture : public ::testing::Test {
 protected:
  static constexpr const char* appKey = "school#test";

  struct Client {
    std::shared_ptr<InProcessMessaging> messaging;
    std::shared_ptr<RecordingListener> listener;
  };
  struct SendOutcome {
    Message message;
    MessagingResult<> result;
  };

  MessagingFixture();
  ~MessagingFixture() override;

  // A started client on the store folder `folderName` (default: the user's own), logged in as
  // `userName` with a recording listener.
  Client connect(const std::string& userName, const std::string& folderName = {});
  std::shared_ptr<InProcessMessaging> makeClient(const std::string& folderName);
  // Sends and runs the main loop until the completion came.
  SendOutcome send(Messaging& messaging, const std::string& to, const MessageContent& content,
                   ChatType chatType = ChatType::single);
  // Runs what the main loop has ready: listener calls and completions.
  static void runLoop();

  static std::string passwordOf(const std::string& userName) { return "pw-" + userName; }

  std::shared_ptr<kit::ManualClock> clock_;
  std::shared_ptr<MessagingHub> hub_;
  test_support::TempFolder folder_{"messaging"};
};

}  // namespace services::test
