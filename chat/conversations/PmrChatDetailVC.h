#pragma once

#include <memory>
#include <optional>
#include <string>

#include "chat/conversations/ChatEmotions.h"
#include "kit/ui/EditMenu.h"
#include "services/chatkit/ChatViewController.h"
#include "services/chatkit/ChatViewControllerDataSource.h"
#include "services/chatkit/ChatViewControllerDelegate.h"

namespace kit {
class View;
}

// The chat screen of one conversation, one to one or a group: the kit's conversation screen in
// the application's look, with its names and avatars, the friendship check, the long-press menu,
// the big emotions, and the way to the other user's profile or the group's detail.
class PmrChatDetailVC : public services::ChatViewController,
                        public services::ChatViewControllerDataSource,
                        public services::ChatViewControllerDelegate {
 public:
  static constexpr const char* notFriendsText = "你们已经不是好友了";

  // On the application's messaging client.
  PmrChatDetailVC(std::string chatter, services::ChatType chatType);
  PmrChatDetailVC(std::shared_ptr<services::Messaging> messaging, std::string chatter, services::ChatType chatType);
  ~PmrChatDetailVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void setNaviStyle();
  void checkFriend();
  void userDetail();
  void showGroupDetailAction();
  void showMenuViewController(kit::View& bubble, const kit::IndexPath& indexPath,
                              services::MessageBodyType messageType);
  void copyMenuAction();
  void deleteMenuAction();
  // "RemoveAllMessages": `groupId` is the group whose history was cleared.
  void deleteAllMessages(const std::string& groupId);

  const ChatEmotions& emotions() const { return emotions_; }
  // Set by a one-to-one chat whose users are no longer friends.
  bool isInputBlocked() const { return inputBlocked_; }

  // --- Data source ---
  std::shared_ptr<services::MessageModel> modelForMessage(services::ChatViewController& screen,
                                                          const services::Message& message) override;
  bool canLongPressRow(services::ChatViewController& screen, const kit::IndexPath& indexPath) override;
  bool didLongPressRow(services::ChatViewController& screen, const kit::IndexPath& indexPath) override;
  bool shouldSendReadReceipt(services::ChatViewController& screen, const services::Message& message) override;
  std::vector<services::EmotionPage> emotionPages(services::ChatViewController& screen) override;
  bool isBigEmotionMessage(services::ChatViewController& screen, const services::Message& message) override;
  services::Emotion emotionOfMessage(services::ChatViewController& screen, const services::Message& message) override;
  kit::Value extensionForEmotion(services::ChatViewController& screen, const services::Emotion& emotion) override;

  // --- Delegate ---
  void didSelectAvatar(services::ChatViewController& screen,
                       const std::shared_ptr<services::MessageModel>& model) override;
  void didChooseMoreItem(services::ChatViewController& screen, int index) override;
  void wantsMentionTarget(services::ChatViewController& screen, MentionCompletion completion) override;
  void didSendMessage(services::ChatViewController& screen, const services::Message& message) override;

 private:
  bool isWithReservedSender() const;
  void setupLook();
  void setupBarButtonItem();
  void blockInput();
  // The title a group takes from its conversation, and the mention mark the conversation drops.
  void refreshGroupConversation();
  kit::EditMenuItem& menuItem(std::optional<kit::EditMenuItem>& item, const char* key,
                              void (PmrChatDetailVC::*action)());

  ChatEmotions emotions_;
  std::optional<kit::EditMenuItem> copyMenuItem_;
  std::optional<kit::EditMenuItem> deleteMenuItem_;
  std::optional<kit::EditMenuItem> transpondMenuItem_;
  MentionCompletion selectedCallback_;
  bool inputBlocked_ = false;
};
