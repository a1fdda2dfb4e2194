#include "app/PmrTabBarViewController.h"

#include <algorithm>
#include <utility>

#include "account/MoreViewController.h"
#include "app/PmrTabBarCommandFilter.h"
#include "app/PmrTabBarNotificationText.h"
#include "app/PmrTabBarSystemMessages.h"
#include "app/frame/BaseViewController.h"
#include "app/frame/PmrNaviViewController.h"
#include "chat/conversations/MsgListVC.h"
#include "chat/friends/FriendRequest.h"
#include "chat/groups/GroupChat.h"
#include "chat/groups/GroupChatUser.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/PushModel.h"
#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "core/text/ObjectForKey.h"
#include "feeds/grow/GrowViewController.h"
#include "home/tab/HomeViewController.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/LocalizedStrings.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TabBarItem.h"
#include "services/Messaging.h"
#include "services/chatkit/EmojiConverter.h"
#include "services/messaging/MessagingUserName.h"

namespace {

constexpr kit::Color kTabTitleColor = kit::Color::white(1.0 / 3);  // dark grey

kit::NotificationCenter& center() { return kit::NotificationCenter::defaultCenter(); }

// The user's switches read "1" when off; anything else, or nothing, means on.
bool isSwitchedOff(const std::optional<std::string>& state) { return state == "1"; }

// The conversations the messages landed in, each once, in the order of their first message.
NewMessagesLanded landedIn(const std::vector<services::Message>& messages) {
  NewMessagesLanded landed;
  for (const auto& message : messages) {
    auto& ids = landed.conversationIds;
    if (std::find(ids.begin(), ids.end(), message.conversationId) == ids.end()) ids.push_back(message.conversationId);
  }
  return landed;
}

}  // namespace

PmrTabBarViewController::PmrTabBarViewController(std::shared_ptr<services::Messaging> messaging)
    : messaging_(std::move(messaging)) {}

PmrTabBarViewController::~PmrTabBarViewController() {
  unregisterNotifications();
  center().removeObserver(this);
}

void PmrTabBarViewController::viewDidLoad() {
  TabBarController::viewDidLoad();
  const kit::Value tabs = tabDescriptions();
  setTabbarStyle();
  addControllers(tabs);
  setIcons(tabs);
  registerNotifications();
  fileEarlierSystemMessages();
  setupUnreadMessageCount();
  asyncPushOptions();
  asyncGroupFromServer();
  asyncConversationFromDB();
  observeNotifications();
}

kit::Value PmrTabBarViewController::tabDescriptions() {
  return kit::Value::array({
      {{"name", "幼儿园"}, {"img", "tab_home_a"}, {"img_press", "tab_home_b"}},
      {{"name", "消息"}, {"img", "tab_msg_a"}, {"img_press", "tab_msg_b"}},
      {{"name", "成长圈"}, {"img", "tab_cz_a"}, {"img_press", "tab_cz_b"}},
      {{"name", "更多"}, {"img", "tab_more_a"}, {"img_press", "tab_more_b"}},
  });
}

void PmrTabBarViewController::setTabbarStyle() {
  const auto& bar = tabBar();
  bar->setShadowColor(kit::Color::blackColor());
  bar->setShadowOffset({0, -4});
  bar->setShadowOpacity(0.1);
  bar->setShadowRadius(3);
  // A clear hairline and a plain white bar: the shadow alone sets the bar off.
  bar->setShadowImage(kit::Image::filled(kit::Color::clearColor(), {1, 1}));
  bar->setBackgroundImage(kit::Image::filled(kit::Color::whiteColor(), {8, 8}));
}

void PmrTabBarViewController::addControllers(const kit::Value& tabs) {
  homeVC_ = std::make_shared<HomeViewController>();
  messageVC_ = std::make_shared<MsgListVC>();
  moreVC_ = std::make_shared<MoreViewController>();
  growVC_ = std::make_shared<GrowViewController>();
  const std::vector<std::shared_ptr<BaseViewController>> roots{homeVC_, messageVC_, growVC_, moreVC_};
  std::vector<std::shared_ptr<kit::ViewController>> stacks;
  for (std::size_t index = 0; index < roots.size(); ++index) {
    const auto& root = roots[index];
    root->markAsTabRoot();
    root->setTitle(FuncPublic::objTostr(objectForKey(tabs[index], "name")));
    stacks.push_back(PmrNaviViewController::withRootViewController(root));
    // The stack gave its root a back button as it gives every screen one.
    root->navigationItem()->setLeftBarButtonItem(nullptr);
  }
  setViewControllers(std::move(stacks));
}

void PmrTabBarViewController::setIcons(const kit::Value& tabs) {
  const auto& stacks = viewControllers();
  for (std::size_t index = 0; index < stacks.size() && index < tabs.size(); ++index) {
    const kit::Value& tab = tabs[index];
    auto item =
        std::make_shared<kit::TabBarItem>(FuncPublic::objTostr(objectForKey(tab, "name")),
                                          kit::Image::named(FuncPublic::objTostr(objectForKey(tab, "img"))),
                                          kit::Image::named(FuncPublic::objTostr(objectForKey(tab, "img_press"))));
    item->setImageRenderingMode(kit::ImageRenderingMode::alwaysOriginal);
    item->setTitleTextAttributes({.font = std::nullopt, .color = kTabTitleColor}, kit::ControlState::normal);
    item->setTitleTextAttributes({.font = std::nullopt, .color = BaseViewController::brandColor},
                                 kit::ControlState::selected);
    stacks[index]->setTabBarItem(std::move(item));
  }
}

void PmrTabBarViewController::observeNotifications() {
  center().addObserver(this, SetupUnreadMessageCountNotification,
                       [this](const kit::Notification&) { setupUnreadMessageCount(); });
  center().addObserver(this, ContactNumNotification, [this](const kit::Notification&) { setupUntreatedApplyCount(); });
  center().addObserver(this, TabBarViewNotification, [this](int index) { showTrainView(index); });
}

void PmrTabBarViewController::showTrainView(int tabIndex) { setSelectedIndex(tabIndex); }

void PmrTabBarViewController::setupUnreadMessageCount() {
  const long total = static_cast<long>(messaging_->unreadMessagesCount()) + FriendRequest::numberRequest();
  if (const auto& items = tabBar()->items(); items.size() > 2) {
    items[messageTabIndex]->setBadgeValue(total > 0 ? std::optional(std::to_string(total)) : std::nullopt);
  }
  kit::Application::shared().setApplicationIconBadgeNumber(static_cast<int>(total));
}

void PmrTabBarViewController::setupUntreatedApplyCount() { setupUnreadMessageCount(); }

void PmrTabBarViewController::registerNotifications() {
  unregisterNotifications();
  messaging_->addListener(kit::sharedSelf(this));
}

void PmrTabBarViewController::unregisterNotifications() { messaging_->removeListener(this); }

void PmrTabBarViewController::fileEarlierSystemMessages() {
  if (PmrTabBarSystemMessages::fileUnread(*messaging_) > 0) center().post(PushRedNotification);
}

void PmrTabBarViewController::asyncPushOptions() {
  // The settings screen reads the options later; a failure here changes nothing.
  kit::DispatchQueue::global()->async([messaging = messaging_] { (void)messaging->fetchPushOptionsFromServer(); });
}

void PmrTabBarViewController::asyncGroupFromServer() {
  kit::DispatchQueue::global()->async([messaging = messaging_] {
    (void)messaging->groupsFromLocalDatabase();
    (void)messaging->fetchGroupsFromServer();
  });
}

void PmrTabBarViewController::asyncConversationFromDB() {
  kit::DispatchQueue::global()->async([messaging = messaging_] {
    std::vector<std::string> empty;
    for (const auto& conversation : messaging->conversations()) {
      if (!conversation->latestMessage()) empty.push_back(conversation->chatter());
    }
    if (!empty.empty()) messaging->removeConversations(empty, false);
  });
}

void PmrTabBarViewController::autoLoginFinished(const services::MessagingResult<>& loggedIn) {
  if (loggedIn) return;
  const auto alert = std::make_shared<kit::AlertView>("", "自动登录失败，请重新登录", nullptr, "确定");
  alert->setTag(autoLoginFailedAlertTag);
  alert->show();
}

void PmrTabBarViewController::conversationListChanged() { setupUnreadMessageCount(); }

void PmrTabBarViewController::messagesReceived(const std::vector<services::Message>& messages) {
  setupUnreadMessageCount();
  center().post(MessageListNotification, landedIn(messages));
  for (const auto& message : messages) {
    if (services::isReservedMessagingSender(message.from)) {
      PushModel::savePushMessage(message);
      center().post(PushRedNotification);
    }
    // What the user sent from another device is no news to the user.
    if (message.from == UserData::getEaseUser()) continue;
    if (kit::Application::shared().applicationState() == kit::ApplicationState::background) {
      showNotificationWithMessage(message);
    } else {
      playSoundAndVibration();
    }
  }
}

void PmrTabBarViewController::commandMessagesReceived(const std::vector<services::Message>& messages) {
  for (const auto& message : messages) showNotificationWithMessage(message);
}

void PmrTabBarViewController::joinApplicationReceived(const services::GroupEvent& event) {
  if (event.group.groupId.empty() || event.userName.empty()) return;
  setupUntreatedApplyCount();
  playSoundAndVibration();
}

void PmrTabBarViewController::groupJoined(const services::GroupEvent& event) {
  GroupChat::groupDetail(event.group.groupId);
  GroupChatUser::downloadUser(event.group.groupId);
}

void PmrTabBarViewController::applicationDeclined(const services::GroupEvent& event) {
  showGroupAlert(!event.reason.empty() ? event.reason
                                       : PmrTabBarNotificationText::formatted(
                                             kit::localizedString("group.beRefusedToJoin"), event.group.groupId));
}

void PmrTabBarViewController::applicationAccepted(const services::GroupEvent& event) {
  showGroupAlert(
      PmrTabBarNotificationText::formatted(kit::localizedString("group.agreedAndJoined"), event.group.subject));
}

void PmrTabBarViewController::invitationReceived(const services::GroupEvent& event) {
  if (event.group.groupId.empty() || event.userName.empty()) return;
  setupUntreatedApplyCount();
  playSoundAndVibration();
}

void PmrTabBarViewController::showGroupAlert(const std::string& message) {
  std::make_shared<kit::AlertView>(kit::localizedString("prompt"), message, nullptr, kit::localizedString("ok"))
      ->show();
}

bool PmrTabBarViewController::soundGapPassed() const {
  const kit::Date now = kit::RunLoop::main().now();
  if (!lastPlaySoundDate_ || now - *lastPlaySoundDate_ >= soundGapSeconds) return true;
  kit::log("skip ringing & vibration ", kit::logTime(now), ", ", kit::logTime(*lastPlaySoundDate_));
  return false;
}

void PmrTabBarViewController::playSoundAndVibration() {
  if (!soundGapPassed()) return;
  lastPlaySoundDate_ = kit::RunLoop::main().now();
  auto& application = kit::Application::shared();
  if (!isSwitchedOff(UserModel::getVoiceState())) application.playSound(newMessageSoundName);
  if (!isSwitchedOff(UserModel::getPushState())) application.vibrate();
}

std::optional<PmrTabBarViewController::NotificationWords> PmrTabBarViewController::applyCommand(
    const services::Message& command) {
  const int action = PmrTabBarCommandFilter::actionOf(command);
  if (!PmrTabBarCommandFilter::mayApply(command, *messaging_)) {
    kit::log("Command ", action, " from ", command.from, " ignored: its sender may not send it");
    return std::nullopt;
  }
  const kit::Value& ext = command.content.ext;
  switch (action) {
    // Member changes carry nothing to tell the user: they change the records silently.
    case PmrTabBarCommandFilter::groupMemberRemovedAction: GroupChatUser::deleteGroupUser(ext); return std::nullopt;
    case PmrTabBarCommandFilter::groupMemberChangedAction: GroupChatUser::savePushGroupName(ext); return std::nullopt;
    case PmrTabBarCommandFilter::friendRequestAction:
      FriendRequest::saveRequestUser(ext);
      center().post(ContactNumNotification);
      return NotificationWords{PmrTabBarNotificationText::friendRequestText,
                               FuncPublic::objTostr(objectForKey(ext, "req_username"))};
    default: return NotificationWords{kit::localizedString("receiveMessage"), command.from};
  }
}

void PmrTabBarViewController::showNotificationWithMessage(const services::Message& message) {
  const bool isCommand = message.content.bodyType == services::MessageBodyType::command;
  NotificationWords words;
  if (isCommand) {
    auto applied = applyCommand(message);
    if (!applied) return;
    words = std::move(*applied);
  } else {
    words = {PmrTabBarNotificationText::messageText(message), message.from};
  }

  kit::LocalNotification notification;
  notification.fireDate = kit::RunLoop::main().now();
  const std::string displayName =
      PmrTabBarNotificationText::displayName(message, words.nameSource, messaging_->currentUserName());
  notification.alertBody =
      PmrTabBarNotificationText::alertBody(displayName, services::EmojiConverter::codesToEmoji(words.text));
  if (soundGapPassed()) {
    notification.soundName = defaultNotificationSoundName;
    lastPlaySoundDate_ = notification.fireDate;
  }
  if (isSwitchedOff(UserModel::getPushState())) return;

  notification.userInfo = {{"MessageType", static_cast<int>(message.chatType)},
                           {"ConversationChatter", message.conversationId},
                           {"alert", notification.alertBody},
                           {"ext", FuncPublic::objTostr(message.content.ext)},
                           {"action", isCommand ? message.content.action : std::string()}};
  kit::Application::shared().scheduleLocalNotification(std::move(notification));
}

void PmrTabBarViewController::didReceiveLocalNotification(const kit::LocalNotification&) {}
