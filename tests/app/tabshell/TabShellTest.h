#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/PmrTabBarViewController.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Application.h"
#include "services/Messaging.h"
#include "tests/support/ScreenTest.h"

namespace services {
class MessagingHub;
}

namespace tabshell_test {

// The system message that announces a new class-circle post.
inline const kit::Value kCircleNotice{{"code", "205"}, {"flag", "1"}, {"res", "88"}, {"title", "班级圈"}};

// A logged-in user (account "42", messaging user "pmr42") on the screen-test set-up without
// fakes, with an active application: the default store open and a messaging hub where "pmr7"
// and "pmr8" have accounts too. The school fake refuses user look-ups, so uncached senders stay
// nameless.
class TabShellTest : public test_support::ScreenTest {
 protected:
  static constexpr const char* userName = "pmr42";

  TabShellTest() : ScreenTest("tabshell-test", Context::none) {}

  void SetUp() override;
  void tearDownScreens() override;

  // The shell made with the user's messaging client and shown as the window's root.
  void showShell();
  // Runs what the main loop has ready now (the clock stays): deliveries and their effects.
  void deliver();
  // The service's own one-to-one message to the user, from a system channel or from a name it
  // speaks for.
  void sendFrom(const std::string& sender, services::MessageContent content);
  // A one-to-one message to the user from another account's own client.
  void sendAs(const std::string& account, services::MessageContent content);
  // A user in the user cache.
  static void cacheUser(const std::string& id, const std::string& easeName, const std::string& nickname);

  // Counts the posts of a notification while the test runs.
  std::shared_ptr<int> countPosts(const std::string& name);
  kit::Application& application() { return tester->host().application(); }
  const std::vector<kit::LocalNotification>& notifications() { return application().scheduledLocalNotifications(); }
  // The message tab's badge, when it shows one.
  std::optional<std::string> messageBadge() const;

  std::shared_ptr<services::MessagingHub> hub;
  std::shared_ptr<services::Messaging> messaging;
  std::shared_ptr<PmrTabBarViewController> shell;

 private:
  std::shared_ptr<services::Messaging> connect(const std::string& account);

  std::map<std::string, std::shared_ptr<services::Messaging>> others_;
  int observerOwner_ = 0;
};

}  // namespace tabshell_test
