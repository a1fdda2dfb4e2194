/*
 * Adapts the kit's chat screen to the application. The constructor installs factories for message
 * cells and location screens. viewDidLoad registers this object as the kit's delegate and data
 * source, restyles the screen, trims the more panel and subscribes to two notifications. The kit
 * then calls the data-source and delegate methods below, which mark messages read as their models
 * are built, resolve big emotions through ChatEmotions and route avatar taps to profiles. The
 * long-press menu stores the pressed row so the copy and delete actions can find it later. When
 * the screen disappears, it tells the message list to rebuild.
 */
#include "chat/conversations/PmrChatDetailVC.h"

#include <algorithm>
#include <any>
#include <utility>

#include "app/frame/BaseViewController.h"
#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/ChatNotifications.h"
#include "chat/conversations/ChatLocationViewController.h"
#include "chat/conversations/ChatMessageCell.h"
#include "chat/conversations/ReservedSenders.h"
#include "chat/groups/GroupChatUser.h"
#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserData.h"
#include "kit/foundation/LocalizedStrings.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Pasteboard.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextView.h"
#include "services/Messaging.h"

namespace {

constexpr kit::Color kTableBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kMessageTextColor = kit::Color::rgb(62, 62, 62);
constexpr double kAvatarSize = 40;
constexpr double kAvatarCornerRadius = 5;
// A group conversation's extension: its subject, and the mark of an unread mention.
constexpr const char* kSubjectKey = "subject";
constexpr const char* kHaveAtMessageKey = "kHaveAtMessage";

// A missing image gives null rather than failing.
std::shared_ptr<kit::Image> stretchedImage(const char* name, int leftCap, int topCap) {
  const auto image = kit::Image::named(name);
  return image ? image->stretchable(leftCap, topCap) : nullptr;
}

// Gives five names per side: for "sender", voice_sender_full, then voice_sender_00 to
// voice_sender_03.
std::vector<std::string> voiceFrames(const std::string& side) {
  std::vector<std::string> frames{"voice_" + side + "_full"};
  for (int frame = 0; frame < 4; ++frame) frames.push_back("voice_" + side + "_0" + std::to_string(frame));
  return frames;
}

}  // namespace

PmrChatDetailVC::PmrChatDetailVC(std::string chatter, services::ChatType chatType)
    : PmrChatDetailVC(AppContext::current().systemMessages, std::move(chatter), chatType) {}

PmrChatDetailVC::PmrChatDetailVC(std::shared_ptr<services::Messaging> messaging, std::string chatter,
                                 services::ChatType chatType)
    : services::ChatViewController(std::move(messaging), std::move(chatter), chatType) {
  // The chat hides the tab bar when pushed. Each message cell is a ChatMessageCell chosen by body
  // kind and by whether the user sent the message.
  setHidesBottomBarWhenPushed(true);
  setMessageCellFactory([](const services::MessageModel& model, const std::string& reuseIdentifier) {
    return std::make_shared<ChatMessageCell>(services::bodyKindOf(model), model.isSender(), reuseIdentifier);
  });
  setLocationScreenFactory(
      [](const services::MessageModel* shown,
         services::LocationViewController::SendAction sendAction) -> std::shared_ptr<services::LocationViewController> {
        // With no message, the location screen is a picker that sends through sendAction; with
        // one, it shows that message's coordinate and address.
        if (!shown) return std::make_shared<ChatLocationViewController>(std::move(sendAction));
        const auto& content = shown->message().content;
        return std::make_shared<ChatLocationViewController>(kit::Coordinate{content.latitude, content.longitude},
                                                            content.address);
      });
}

// Drops the observers that viewDidLoad added, whose closures capture this.
PmrChatDetailVC::~PmrChatDetailVC() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

bool PmrChatDetailVC::isWithReservedSender() const {
  // Only a one-to-one chat with a reserved sender counts; a group whose id matches does not.
  return chatType() == services::ChatType::single && ReservedSender::isReserved(chatter());
}

// --- Lifecycle ---

void PmrChatDetailVC::viewDidLoad() {
  services::ChatViewController::viewDidLoad();
  // Its answer arrives later, and blockInput looks up the input bar at that time.
  checkFriend();
  setShowsRefreshHeader(true);
  const auto self = std::static_pointer_cast<PmrChatDetailVC>(shared_from_this());
  // Delegate and data source are held weakly, so the kit does not keep this screen alive;
  // shared_from_this needs the screen to be owned by a shared_ptr already.
  setDelegate(std::weak_ptr<services::ChatViewControllerDelegate>(self));
  setDataSource(std::weak_ptr<services::ChatViewControllerDataSource>(self));
  setupLook();
  // Calls are not offered here: the panel keeps photo, location and camera.
  if (const auto& bar = inputBar()) {
    bar->morePanel()->removeItemAtIndex(static_cast<std::size_t>(MoreItem::videoCall));
    bar->morePanel()->removeItemAtIndex(static_cast<std::size_t>(MoreItem::voiceCall));
  }
  setupBarButtonItem();
  kit::NotificationCenter::defaultCenter().addObserver(
      this, RemoveAllMessagesNotification, [this](const std::string& groupId) { deleteAllMessages(groupId); });
  // A sender looked up since the rows were drawn gets its name and avatar.
  kit::NotificationCenter::defaultCenter().addObserver(this, MessageListNotification,
                                                       [this](const auto&) { tableView()->reloadData(); });
}

void PmrChatDetailVC::setupLook() {
  // The kit's look is copied, changed and set back whole, so fields not set here keep the kit's
  // values.
  services::ChatLook look = this->look();
  look.backgroundColor = kTableBackground;
  look.sendBubbleImage = stretchedImage("chat_msg_sender", 10, 30);
  look.receiveBubbleImage = stretchedImage("chat_msg_receiver", 20, 30);
  look.messageTextColor = kMessageTextColor;
  look.sendVoiceFrames = voiceFrames("sender");
  look.receiveVoiceFrames = voiceFrames("receiver");
  look.avatarSize = kAvatarSize;
  look.avatarCornerRadius = kAvatarCornerRadius;
  setLook(std::move(look));
}

void PmrChatDetailVC::setupBarButtonItem() {
  // A reserved sender's chat gets no right button. A group's button opens the group detail, and a
  // single chat's opens the other user's profile.
  if (isWithReservedSender()) return;
  const bool isGroup = chatType() == services::ChatType::group;
  auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, 44, 44});
  button->setImage(kit::Image::named(isGroup ? "group_detail" : "u_head_icon"));
  const auto self = std::static_pointer_cast<PmrChatDetailVC>(shared_from_this());
  button->addTarget(self, isGroup ? &PmrChatDetailVC::showGroupDetailAction : &PmrChatDetailVC::userDetail,
                    kit::ControlEvent::touchUpInside);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withCustomView(button));
}

void PmrChatDetailVC::setNaviStyle() { BaseViewController::setNaviStyle(*this); }

// The kit's own appear and disappear handling is left out on purpose: messages are marked read as
// their rows are made, and coming back does not jump to the newest message.
void PmrChatDetailVC::viewWillAppear(bool animated) {
  kit::ViewController::viewWillAppear(animated);
  setNaviStyle();
}

void PmrChatDetailVC::viewDidAppear(bool animated) { kit::ViewController::viewDidAppear(animated); }

void PmrChatDetailVC::viewWillDisappear(bool animated) {
  kit::ViewController::viewWillDisappear(animated);
  setNaviStyle();
  // Runs before the list is told to rebuild, so the rebuilt list sees the removed empty
  // conversation and the dropped mention mark. A notification without conversation ids makes the
  // message list rebuild from the client.
  removeConversationIfEmpty();
  refreshGroupConversation();
  auto& center = kit::NotificationCenter::defaultCenter();
  center.post(SetupUnreadMessageCountNotification);
  center.post(MessageListNotification, std::nullopt);
}

void PmrChatDetailVC::refreshGroupConversation() {
  const auto& shown = conversation();
  if (chatType() != services::ChatType::group || !shown) return;
  auto ext = shown->ext();
  // A non-group chat or a non-object extension leaves title and extension alone; a blank subject
  // keeps the current title.
  if (!ext.is_object()) return;
  const auto subject = FuncPublic::objTostr(ext.value(kSubjectKey, kit::Value()));
  if (!FuncPublic::isEmpty(subject)) setTitle(subject);
  // Written back only when the mention mark was present, so an unchanged extension is not stored
  // again.
  if (ext.erase(kHaveAtMessageKey) > 0) shown->setExt(ext);
}

// --- Friendship ---

void PmrChatDetailVC::checkFriend() {
  if (chatType() != services::ChatType::single || isWithReservedSender()) return;
  // The reply holds the screen weakly, so a screen closed before the reply arrives is left alone.
  // Only a reply whose body says the users are not friends blocks input; a failed request leaves
  // input open.
  std::weak_ptr<PmrChatDetailVC> weak = std::static_pointer_cast<PmrChatDetailVC>(shared_from_this());
  PmrRequest::postUrl(ChatApi::isFriend(chatter()), nullptr, [weak](const TrellHTTPResult& result) {
    const auto self = weak.lock();
    if (self && result && ChatApi::saysNotFriends(result->body)) self->blockInput();
  });
}

// The messages stay readable; nothing can be written for the rest of the screen's life.
void PmrChatDetailVC::blockInput() {
  FuncPublic::ShowAlertView(notFriendsText);
  inputBlocked_ = true;
  if (const auto& bar = inputBar()) bar->setEnabled(false);
}

// --- Bar buttons and avatars ---

void PmrChatDetailVC::userDetail() { openUserDetail(*this, chatter(), {.fromChat = true}); }

void PmrChatDetailVC::showGroupDetailAction() {
  view()->endEditing(true);
  openGroupChatDetail(*this, chatter());
}

void PmrChatDetailVC::didSelectAvatar(services::ChatViewController&,
                                      const std::shared_ptr<services::MessageModel>& model) {
  if (isWithReservedSender()) return;
  const auto& message = model->message();
  std::optional<std::string> groupNickName;
  // In a group, the profile gets the sender's remark in that group when GroupChatUser knows the
  // sender; otherwise no nickname is passed.
  if (chatType() == services::ChatType::group) {
    if (const auto member = GroupChatUser::groupUserbyEase(message.from, message.conversationId)) {
      groupNickName = member->remark();
    }
  }
  openUserDetail(*this, message.from, {.groupNickName = groupNickName});
}

// --- Long-press menu ---

bool PmrChatDetailVC::canLongPressRow(services::ChatViewController&, const kit::IndexPath&) { return true; }

bool PmrChatDetailVC::didLongPressRow(services::ChatViewController&, const kit::IndexPath& indexPath) {
  // Returns true on each path. A row without a model, or without a visible message cell, shows no
  // menu.
  const auto model = rows().modelAt(static_cast<std::size_t>(indexPath.row));
  if (!model) return true;
  const auto cell = std::dynamic_pointer_cast<services::MessageCell>(tableView()->cellForRowAtIndexPath(indexPath));
  if (!cell) return true;
  // The row is stored before the menu opens, since the menu actions read it back from
  // menuIndexPath.
  setMenuIndexPath(indexPath);
  showMenuViewController(*cell->bubbleView(), indexPath, model->bodyType());
  return true;
}

kit::EditMenuItem& PmrChatDetailVC::menuItem(std::optional<kit::EditMenuItem>& item, const char* key,
                                             void (PmrChatDetailVC::*action)()) {
  // Each slot's item is made once and then reused. Its action holds the screen weakly, and a null
  // action, as for transpond, does nothing when chosen.
  if (!item) {
    std::weak_ptr<PmrChatDetailVC> weak = std::static_pointer_cast<PmrChatDetailVC>(shared_from_this());
    item = kit::EditMenuItem{kit::localizedString(key), [weak, action] {
                               if (const auto self = weak.lock(); self && action) ((*self).*action)();
                             }};
  }
  return *item;
}

void PmrChatDetailVC::showMenuViewController(kit::View& bubble, const kit::IndexPath&,
                                             services::MessageBodyType messageType) {
  const auto& deleteItem = menuItem(deleteMenuItem_, "delete", &PmrChatDetailVC::deleteMenuAction);
  const auto& copyItem = menuItem(copyMenuItem_, "copy", &PmrChatDetailVC::copyMenuAction);
  menuItem(transpondMenuItem_, "transpond", nullptr);  // made as the others are, never offered
  std::vector<kit::EditMenuItem> items;
  // Copy is offered only for text messages; delete is offered for every kind. If the bubble has no
  // superview, no menu appears.
  if (messageType == services::MessageBodyType::text) items.push_back(copyItem);
  items.push_back(deleteItem);
  const auto superview = bubble.superview();
  if (superview) kit::EditMenu::show(std::move(items), bubble.frame(), *superview);
}

// Row 0 is always a time row: a menu row there is a stale one.
void PmrChatDetailVC::copyMenuAction() {
  const auto row = menuIndexPath();
  // The stored row is cleared first, so it is used at most once.
  setMenuIndexPath(std::nullopt);
  if (!row || row->row <= 0) return;
  if (const auto model = rows().modelAt(static_cast<std::size_t>(row->row))) {
    kit::Pasteboard::general().setString(model->text);
  }
}

void PmrChatDetailVC::deleteMenuAction() {
  const auto row = menuIndexPath();
  setMenuIndexPath(std::nullopt);
  if (!row || row->row <= 0) return;
  removeMessageAtRow(static_cast<std::size_t>(row->row));
}

// --- History cleared elsewhere ---

void PmrChatDetailVC::deleteAllMessages(const std::string& groupId) {
  const auto noMessage = kit::localizedString("message.noMessage");
  // An empty screen shows the no-message hint for any groupId; otherwise only a group chat whose
  // id is groupId is cleared.
  if (rows().empty()) return showHint(noMessage);
  if (groupId != chatter() || chatType() == services::ChatType::single) return;
  removeAllMessages();
  showHint(noMessage);
}

// --- Data source ---

std::shared_ptr<services::MessageModel> PmrChatDetailVC::modelForMessage(services::ChatViewController&,
                                                                         const services::Message& message) {
  // Each model built marks its message read in the loaded conversation, when one is loaded; the
  // kit's default model is returned either way.
  if (const auto& shown = conversation()) shown->markMessageAsRead(message.messageId);
  return defaultModel(message);
}

bool PmrChatDetailVC::shouldSendReadReceipt(services::ChatViewController&, const services::Message& message) {
  // A receipt goes only for messages addressed to UserData::getEaseUser().
  return message.to == UserData::getEaseUser();
}

std::vector<services::EmotionPage> PmrChatDetailVC::emotionPages(services::ChatViewController&) {
  return emotions_.pages();
}

bool PmrChatDetailVC::isBigEmotionMessage(services::ChatViewController&, const services::Message& message) {
  return MessageDigest::isBigExpression(message.content.ext);
}

services::Emotion PmrChatDetailVC::emotionOfMessage(services::ChatViewController&, const services::Message& message) {
  const auto& ext = message.content.ext;
  // Looks up the big emotion by the id stored under ChatEmotions::idKey in the message's
  // extension, when that extension is an object.
  return emotions_.bigEmotion(ext.is_object() ? FuncPublic::objTostr(ext.value(ChatEmotions::idKey, kit::Value()))
                                              : std::string());
}

kit::Value PmrChatDetailVC::extensionForEmotion(services::ChatViewController&, const services::Emotion& emotion) {
  return ChatEmotions::extension(emotion);
}

// --- Delegate ---

void PmrChatDetailVC::didChooseMoreItem(services::ChatViewController&, int) { view()->endEditing(true); }

void PmrChatDetailVC::wantsMentionTarget(services::ChatViewController&, MentionCompletion completion) {
  // The completion is kept, replacing any earlier one, even when it is not called below.
  selectedCallback_ = std::move(completion);
  auto& client = messaging();
  std::optional<services::Group> group;
  // Local groups are searched first, and the last one with a matching id wins; the client is asked
  // only if none matches. A missing group or an empty member list ends the method without calling
  // the completion.
  for (auto& known : client.groupsFromLocalDatabase()) {
    if (known.groupId == chatter()) group = std::move(known);
  }
  if (!group) group = client.group(chatter());
  if (!group || group->members.empty()) return;
  const auto me = client.currentUserName();
  // Example: members {me} call the completion with no target; members {me, x} do not call it.
  const bool onlyMe = std::ranges::all_of(group->members, [&](const std::string& member) { return member == me; });
  // No member picker exists: only a group of the user alone gives the focus back.
  if (onlyMe && selectedCallback_) selectedCallback_(std::nullopt);
}

void PmrChatDetailVC::didSendMessage(services::ChatViewController&, const services::Message&) {
  // Redraws this chat, then has the message list rebuild from the client.
  tableView()->reloadData();
  kit::NotificationCenter::defaultCenter().post(MessageListNotification, std::nullopt);
}
