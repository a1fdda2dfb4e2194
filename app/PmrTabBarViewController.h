#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Date.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TabBarController.h"
#include "services/MessagingListener.h"

class GrowViewController;
class HomeViewController;
class MoreViewController;
class MsgListVC;

namespace kit {
struct LocalNotification;
struct Notification;
}  // namespace kit
namespace services {
class Messaging;
}

// The window's root while a user is logged in: four tabs (home, messages, growth record, more),
// each on its own navigation stack, with the unread badge on the message tab and the application
// icon. It is also the one listener of the messaging client: it files the system channels'
// messages as system messages, hands friend-request and group-member commands to the chat
// records, rings and vibrates for messages while the application is in front, and schedules
// local notifications for messages that arrive in the background and for commands.
class PmrTabBarViewController : public kit::TabBarController, public services::MessagingListener {
 public:
  static constexpr int messageTabIndex = 1;
  // The auto-login failure alert.
  static constexpr int autoLoginFailedAlertTag = 100;
  // Rings, vibrations and notification sounds come at most once in this many seconds.
  static constexpr double soundGapSeconds = 3;
  // The chat kit's new-message sound and the system's default notification sound.
  static constexpr const char* newMessageSoundName = "new_message";
  static constexpr const char* defaultNotificationSoundName = "default";

  explicit PmrTabBarViewController(std::shared_ptr<services::Messaging> messaging);
  ~PmrTabBarViewController() override;

  void viewDidLoad() override;

  // Unread messages of every conversation plus the stored friend requests, on the message tab
  // and the application icon.
  void setupUnreadMessageCount();
  void setupUntreatedApplyCount();

  void playSoundAndVibration();
  // Also applies a command message to the chat records, when its sender may send it.
  void showNotificationWithMessage(const services::Message& message);
  // A tapped notification opens nothing.
  void didReceiveLocalNotification(const kit::LocalNotification& notification);

  std::optional<kit::Date> lastPlaySoundDate() const { return lastPlaySoundDate_; }
  void setLastPlaySoundDate(std::optional<kit::Date> date) { lastPlaySoundDate_ = date; }

  const std::shared_ptr<HomeViewController>& homeVC() const { return homeVC_; }
  const std::shared_ptr<MsgListVC>& messageVC() const { return messageVC_; }
  const std::shared_ptr<GrowViewController>& growVC() const { return growVC_; }
  const std::shared_ptr<MoreViewController>& moreVC() const { return moreVC_; }

  // The messaging client's events, on the main run loop.
  void autoLoginFinished(const services::MessagingResult<>& loggedIn) override;
  void conversationListChanged() override;
  void messagesReceived(const std::vector<services::Message>& messages) override;
  void commandMessagesReceived(const std::vector<services::Message>& messages) override;
  void joinApplicationReceived(const services::GroupEvent& event) override;
  void groupJoined(const services::GroupEvent& event) override;
  void applicationDeclined(const services::GroupEvent& event) override;
  void applicationAccepted(const services::GroupEvent& event) override;
  void invitationReceived(const services::GroupEvent& event) override;

 private:
  // The four tabs: "name", "img" and "img_press" each.
  static kit::Value tabDescriptions();

  void setTabbarStyle();
  void addControllers(const kit::Value& tabs);
  void setIcons(const kit::Value& tabs);
  void observeNotifications();
  void showTrainView(int tabIndex);

  void registerNotifications();
  void unregisterNotifications();
  // Once listening: files the system messages that arrived before, and lights their red dots.
  void fileEarlierSystemMessages();

  // Start-up work on the global queue; it calls nothing but the messaging client.
  void asyncPushOptions();
  void asyncGroupFromServer();
  void asyncConversationFromDB();

  // Changes the chat records for a command whose sender may send it, and answers the text of
  // its notification and whose name heads it; nothing for a command that is ignored or that
  // carries no text.
  struct NotificationWords {
    std::string text;
    std::string nameSource;
  };
  std::optional<NotificationWords> applyCommand(const services::Message& command);
  // Whether the sound gap has passed; logs the skip when it has not.
  bool soundGapPassed() const;
  void showGroupAlert(const std::string& message);

  const std::shared_ptr<services::Messaging> messaging_;
  std::shared_ptr<HomeViewController> homeVC_;
  std::shared_ptr<MsgListVC> messageVC_;
  std::shared_ptr<GrowViewController> growVC_;
  std::shared_ptr<MoreViewController> moreVC_;
  std::optional<kit::Date> lastPlaySoundDate_;
};
