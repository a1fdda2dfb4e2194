#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/ImagePickerController.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "services/Messaging.h"
#include "services/MessagingListener.h"
#include "services/chatkit/ChatInputDelegate.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "services/chatkit/ChatLook.h"
#include "services/chatkit/ChatRows.h"
#include "services/chatkit/ChatViewControllerDataSource.h"
#include "services/chatkit/ChatViewControllerDelegate.h"
#include "services/chatkit/Emotion.h"
#include "services/chatkit/LocationViewController.h"
#include "services/chatkit/MessageCell.h"
#include "services/chatkit/MessageModel.h"

namespace services {

// The screen of one conversation: its messages as bubbles with time rows, older history by
// pulling down, the input toolbar under them, and sending through the messaging client. Making it
// opens (or creates) the conversation and marks it read; while it lives it hears the client's
// messages for this conversation. The application shapes it through the data source, the
// delegate, the look and the factory hooks. Main thread only.
class ChatViewController : public kit::ViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public MessagingListener,
                           public ChatInputDelegate,
                           public MessageCellDelegate,
                           public kit::ImagePickerControllerDelegate {
 public:
  static constexpr std::size_t pageSize = 10;
  static constexpr double timeRowHeight = 30;
  // The items of the input bar's more panel, by their index before any is removed.
  enum class MoreItem { photo = 0, location = 1, camera = 2, voiceCall = 3, videoCall = 4 };

  using MessageCellFactory =
      std::function<std::shared_ptr<MessageCell>(const MessageModel& model, const std::string& reuseIdentifier)>;
  // `shown` is the location message to show, or null for picking the user's position to send.
  using LocationScreenFactory = std::function<std::shared_ptr<LocationViewController>(
      const MessageModel* shown, LocationViewController::SendAction sendAction)>;
  using InputBarFactory =
      std::function<std::shared_ptr<ChatInputToolbar>(std::weak_ptr<ChatInputDelegate> delegate, double width)>;
  // Plays or stops a voice message, setting the model's isPlaying and calling reloadMessage. The
  // kit's own plays it aloud where there is an audio device (ChatVoicePlayback).
  using VoicePlayer = std::function<void(ChatViewController& screen, const std::shared_ptr<MessageModel>& model)>;
  // The kit's own tells the client (Messaging::sendReadAck); it sends resends through the client too.
  using ReadReceiptSender = std::function<void(const Message& message)>;
  using MessageResender = std::function<void(ChatViewController& screen, const std::shared_ptr<MessageModel>& model)>;
  // What a time row shows; MessageTimeText's relative text unless set.
  using TimeTextFormatter = std::function<std::string(std::int64_t milliseconds)>;
  // Turns a message text into what its bubble shows. Unless one is set, emoji codes are shown as
  // emoji and the toolbar's emoji are sent as codes; a set converter leaves sent text as typed.
  using TextConverter = std::function<std::string(const std::string& text)>;

  ChatViewController(std::shared_ptr<Messaging> messaging, std::string chatter, ChatType chatType);
  ~ChatViewController() override;

  const std::string& chatter() const { return chatter_; }
  ChatType chatType() const { return chatType_; }
  // Null when the client is logged out.
  const std::shared_ptr<Conversation>& conversation() const { return conversation_; }
  Messaging& messaging() const { return *messaging_; }

  // --- Hooks ---

  // Asks the new data source for its emotion pages at once and hands them to the toolbar.
  void setDataSource(std::weak_ptr<ChatViewControllerDataSource> dataSource);
  void setDelegate(std::weak_ptr<ChatViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<EmotionPage>& emotionPages() const { return emotionPages_; }

  const ChatLook& look() const { return *look_; }
  // Redraws the rows shown.
  void setLook(ChatLook look);

  void setMessageCellFactory(MessageCellFactory factory) { messageCellFactory_ = std::move(factory); }
  void setLocationScreenFactory(LocationScreenFactory factory) { locationScreenFactory_ = std::move(factory); }
  // Before the view loads.
  void setInputBarFactory(InputBarFactory factory) { inputBarFactory_ = std::move(factory); }
  void setVoicePlayer(VoicePlayer player) { voicePlayer_ = std::move(player); }
  void setReadReceiptSender(ReadReceiptSender sender) { readReceiptSender_ = std::move(sender); }
  void setMessageResender(MessageResender resender) { messageResender_ = std::move(resender); }
  void setTimeTextFormatter(TimeTextFormatter formatter) { timeTextFormatter_ = std::move(formatter); }
  void setTextConverter(TextConverter converter) { textConverter_ = std::move(converter); }

  // --- State ---

  const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
  // Null until the view loads.
  const std::shared_ptr<ChatInputToolbar>& inputBar() const { return inputBar_; }
  const ChatRows& rows() const { return rows_; }
  std::int64_t timeIntervalMark() const { return rows_.timeIntervalMark(); }
  void setTimeIntervalMark(std::int64_t mark) { rows_.setTimeIntervalMark(mark); }
  // The row whose long-press menu is open.
  const std::optional<kit::IndexPath>& menuIndexPath() const { return menuIndexPath_; }
  void setMenuIndexPath(std::optional<kit::IndexPath> indexPath) { menuIndexPath_ = std::move(indexPath); }
  // Set when the screen is made: leaving it removes a conversation without messages.
  bool deleteConversationIfEmpty() const { return deleteConversationIfEmpty_; }
  void setDeleteConversationIfEmpty(bool remove) { deleteConversationIfEmpty_ = remove; }
  // Pulling the messages down loads older ones.
  bool showsRefreshHeader() const { return showsRefreshHeader_; }
  void setShowsRefreshHeader(bool shows);

  // --- Operations ---

  // The model the kit makes for a message when the data source makes none.
  std::shared_ptr<MessageModel> defaultModel(const Message& message);
  // Puts the next older page above the rows; answers how many messages it held.
  std::size_t loadOlderMessages();
  void sendText(const std::string& text, const kit::Value& ext = {});
  void sendEmotion(const Emotion& emotion);
  void sendImage(const std::string& path);
  void sendVoice(const std::string& path, int seconds);
  void sendLocation(double latitude, double longitude, const std::string& address);
  // Opens the map screen for sending the user's position.
  void showLocationPicker();
  // Deletes the message of a row from the conversation, with the time row left heading nothing.
  void removeMessageAtRow(std::size_t row);
  // Deletes every message of the conversation and empties the screen.
  void removeAllMessages();
  // The other side read these sent messages.
  void messagesWereRead(const std::vector<std::string>& messageIds);
  void reloadMessage(const std::string& messageId);
  void scrollToBottom(bool animated);
  // The text-only hint over the window.
  void showHint(const std::string& text);
  // What leaving does: the conversation goes when the flag is set and it holds no message.
  void removeConversationIfEmpty();

  // --- Overrides ---

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  void messagesReceived(const std::vector<Message>& messages) override;
  void readAcksReceived(const std::vector<Message>& messages) override;

  void inputDidSendText(const std::string& text) override;
  void inputDidSendEmotion(const std::string& name, const kit::Value& extension) override;
  void inputDidFinishRecording(const std::string& audioPath, double seconds) override;
  void inputRecordEvent(RecordEvent event) override;
  void inputDidChooseMoreItem(int index) override;
  void inputDidAskForMention() override;
  void inputDidChangeHeight(float height) override;

  void messageCellDidTapBubble(MessageCell& cell) override;
  void messageCellDidTapAvatar(MessageCell& cell) override;
  void messageCellDidLongPressBubble(MessageCell& cell) override;
  void messageCellDidTapRetry(MessageCell& cell) override;

  void imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                             const kit::ImagePickerResult& result) override;
  void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

 private:
  // The default resender: the client sends the kept message again, the row spinning meanwhile.
  static void resendThroughClient(ChatViewController& screen, const std::shared_ptr<MessageModel>& model);
  void sendReadReceipts(ChatViewControllerDataSource& source, const std::vector<Message>& messages);
  std::shared_ptr<MessageModel> modelFor(const Message& message);
  std::vector<std::shared_ptr<MessageModel>> modelsFor(const std::vector<Message>& messages);
  void appendModels(const std::vector<std::shared_ptr<MessageModel>>& models);
  void send(MessageContent content);
  void sendFinished(const Message& message);
  void showDefault(const std::shared_ptr<MessageModel>& model);
  void pickImage(kit::ImagePickerSourceType source);
  // Hands the toolbar what the data source and the chat type decide.
  void configureInputBar();
  // The toolbar at the bottom, rising with its panels and the keyboard; the table fills the rest.
  void layoutAboveInputBar();
  std::string timeText(std::int64_t milliseconds) const;

  std::shared_ptr<Messaging> messaging_;
  std::string chatter_;
  ChatType chatType_;
  std::shared_ptr<Conversation> conversation_;
  // Received messages that were unread when the screen was made.
  std::vector<Message> unreadAtOpening_;
  std::weak_ptr<ChatViewControllerDataSource> dataSource_;
  std::weak_ptr<ChatViewControllerDelegate> delegate_;
  std::vector<EmotionPage> emotionPages_;
  std::shared_ptr<const ChatLook> look_;

  MessageCellFactory messageCellFactory_;
  LocationScreenFactory locationScreenFactory_;
  InputBarFactory inputBarFactory_;
  VoicePlayer voicePlayer_;
  ReadReceiptSender readReceiptSender_;
  MessageResender messageResender_;
  TimeTextFormatter timeTextFormatter_;
  TextConverter textConverter_;

  std::shared_ptr<kit::TableView> tableView_;
  std::shared_ptr<ChatInputToolbar> inputBar_;
  ChatRows rows_;
  std::optional<kit::IndexPath> menuIndexPath_;
  bool deleteConversationIfEmpty_ = true;
  bool showsRefreshHeader_ = false;
};

}  // namespace services
