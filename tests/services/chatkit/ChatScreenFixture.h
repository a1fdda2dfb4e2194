#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/NavigationController.h"
#include "services/chatkit/ChatViewController.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/support/TempFolder.h"

namespace services::test {

// A headless window on a manual clock and an in-process messaging service where "ann" (the
// user of the screens) and "bob" are logged in. Messages sent here carry the clock's time.
class ChatScreenFixture : public ::testing::Test {
 protected:
  ChatScreenFixture();
  ~ChatScreenFixture() override;

  // Ann's message to bob, sent `secondsLater` after the clock's now; runs until it is sent.
  Message storeFromAnn(const std::string& text, double secondsLater = 1);
  // Bob's message to ann, delivered to ann's client.
  void receiveFromBob(const std::string& text);
  // Ann's screen of her chat with `chatter`, shown in a navigation stack.
  std::shared_ptr<ChatViewController> openScreen(const std::string& chatter = "bob",
                                                 const std::shared_ptr<ChatViewControllerDataSource>& dataSource = {});
  static void runLoop();

  // The texts of the message rows and "T" for each time row, top to bottom.
  static std::vector<std::string> rowTexts(const ChatViewController& screen);

  kit::UiTester tester;
  test_support::TempFolder folder{"chatkit"};
  std::shared_ptr<MessagingHub> hub;
  std::shared_ptr<InProcessMessaging> ann;
  std::shared_ptr<InProcessMessaging> bob;
  std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace services::test
