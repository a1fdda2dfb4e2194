/*
 * Runs the conversation screen. It loads a conversation's messages from the messaging client into
 * ChatRows, shows them in a single-section table of time-row and message cells, and sends what the
 * input bar produces. Each message becomes a model through modelFor(), where the data source may
 * override defaultModel(). Sends and resends go through the client, with weak callbacks into
 * sendFinished(). The data source, look and factories may be set before or after the view loads,
 * so configureInputBar() and remakeModels() apply them again. The root view's layout hook keeps
 * the table ending at the input bar's top.
 */
#include "services/chatkit/ChatViewController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Uuid.h"
#include "kit/gfx/Image.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/RefreshHeader.h"
#include "services/chatkit/ChatInputBarFactory.h"
#include "services/chatkit/ChatVoicePlayback.h"
#include "services/chatkit/EmojiConverter.h"
#include "services/chatkit/MessageTimeText.h"
#include "services/chatkit/TimeRowCell.h"

namespace services {
namespace {

constexpr double photoQuality = 0.8;

// The default message cell takes its body kind and side from the model, and uses the reuse
// identifier the table asked for.
std::shared_ptr<MessageCell> makeKitCell(const MessageModel& model, const std::string& reuseIdentifier) {
  return std::make_shared<MessageCell>(bodyKindOf(model), model.isSender(), reuseIdentifier);
}

// Without a message it builds the picker that calls sendAction. With a message it builds a screen
// showing that message's coordinate and address, and sendAction is not passed on.
std::shared_ptr<LocationViewController> makeKitLocationScreen(const MessageModel* shown,
                                                              LocationViewController::SendAction sendAction) {
  if (!shown) return std::make_shared<LocationViewController>(std::move(sendAction));
  const auto& content = shown->message().content;
  return std::make_shared<LocationViewController>(kit::Coordinate{content.latitude, content.longitude},
                                                  content.address);
}

// The screen's root: its size follows the bars of the stack it is in, and the table and the input
// bar follow its size.
class ChatRootView final : public kit::View {
 public:
  ChatRootView(kit::Rect frame, std::function<void()> onLayout) : kit::View(frame), onLayout_(std::move(onLayout)) {}
  // Runs the screen's hook after every layout pass, so size changes of the root reach the table
  // and the input bar.
  void layoutSubviews() override {
    kit::View::layoutSubviews();
    onLayout_();
  }

 private:
  std::function<void()> onLayout_;
};

}  // namespace

// Asks the client for the conversation and sets the default look, factories, player, receipt
// sender and resender. It then records the unread messages of the first page before marking the
// whole conversation read.
ChatViewController::ChatViewController(std::shared_ptr<Messaging> messaging, std::string chatter, ChatType chatType)
    : messaging_(std::move(messaging)),
      chatter_(std::move(chatter)),
      chatType_(chatType),
      conversation_(messaging_->conversation(chatter_, chatType_, true)),
      look_(std::make_shared<const ChatLook>()),
      messageCellFactory_(makeKitCell),
      locationScreenFactory_(makeKitLocationScreen),
      inputBarFactory_(makeChatInputBar),
      voicePlayer_([playback = std::make_shared<ChatVoicePlayback>()](ChatViewController& screen,
                                                                      const std::shared_ptr<MessageModel>& model) {
        // One ChatVoicePlayback is captured for the screen's life, so every voice tap goes to the
        // same object.
        playback->toggle(screen, model);
      }),
      readReceiptSender_([messaging = messaging_](const Message& message) { messaging->sendReadAck(message); }),
      messageResender_(resendThroughClient) {
  // Without a conversation there are no messages to collect or mark.
  if (!conversation_) return;
  // The unread messages the first page shows get their receipts once a data source can say which
  // may; older unread ones are not read by opening.
  const auto unread = std::min(conversation_->unreadMessagesCount(), pageSize);
  // An empty start id loads the newest messages. With more unread messages than pageSize, only the
  // newest pageSize are checked, and the user's own and already-read messages are skipped.
  for (auto& message : conversation_->loadMessages({}, unread)) {
    if (!message.isRead && message.from != messaging_->currentUserName())
      unreadAtOpening_.push_back(std::move(message));
  }
  // Marked only after the list is taken, so the filter above still sees the unread state.
  conversation_->markAllMessagesAsRead();
}

void ChatViewController::resendThroughClient(ChatViewController& screen, const std::shared_ptr<MessageModel>& model) {
  // Shows the delivering state at once; sendFinished later writes the client's final status into
  // the row.
  model->setStatus(MessageSendStatus::delivering);
  screen.reloadMessage(model->messageId());
  // Weak, so a screen closed before the resend ends is not kept alive and the result is dropped.
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(screen.shared_from_this());
  screen.messaging_->resendMessage(model->messageId(), [weak](const Message& message, const auto&) {
    if (const auto self = weak.lock()) self->sendFinished(message);
  });
}

// Undoes the addListener made in viewDidLoad.
ChatViewController::~ChatViewController() { messaging_->removeListener(this); }

// --- Hooks ---

void ChatViewController::setDataSource(std::weak_ptr<ChatViewControllerDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  const auto source = dataSource_.lock();
  // The pages are asked for once per source; with no source, the bar's pages are emptied.
  emotionPages_ = source ? source->emotionPages(*this) : std::vector<EmotionPage>{};
  configureInputBar();
  // The history loaded with the view was made into rows without this source: made again, its big
  // emotions show as they do when they arrive.
  if (!rows_.empty()) {
    rows_.remakeModels([this](const Message& message) { return modelFor(message); });
    if (tableView_) {
      tableView_->reloadData();
      scrollToBottom(false);
    }
  }
  // std::exchange empties the list, so the opening receipts go out at most once, to the first live
  // source; while no source is set, they wait.
  if (source) sendReadReceipts(*source, std::exchange(unreadAtOpening_, {}));
}

void ChatViewController::sendReadReceipts(ChatViewControllerDataSource& source, const std::vector<Message>& messages) {
  // Without a sender no receipts go out; with one, the data source decides message by message.
  if (!readReceiptSender_) return;
  for (const auto& message : messages) {
    if (source.shouldSendReadReceipt(*this, message)) readReceiptSender_(message);
  }
}

void ChatViewController::setLook(ChatLook look) {
  look_ = std::make_shared<const ChatLook>(std::move(look));
  for (const auto& row : rows_.rows()) {
    // -1 matches no table width, so heightForRowAtIndexPath measures every row again under the new
    // look.
    if (const auto* model = std::get_if<std::shared_ptr<MessageModel>>(&row)) (*model)->measuredRowWidth = -1;
  }
  if (tableView_) {
    tableView_->setBackgroundColor(look_->backgroundColor);
    tableView_->reloadData();
  }
}

void ChatViewController::setShowsRefreshHeader(bool shows) {
  showsRefreshHeader_ = shows;
  if (!tableView_) return;
  if (!shows) {
    if (const auto header = kit::RefreshHeader::of(*tableView_)) header->removeFromSuperview();
    return;
  }
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(shared_from_this());
  // loadOlderMessages finishes before it returns, so the header's action ends the refresh straight
  // after it.
  kit::RefreshHeader::install(*tableView_, [weak] {
    const auto self = weak.lock();
    if (!self) return;
    self->loadOlderMessages();
    if (const auto header = kit::RefreshHeader::of(*self->tableView_)) header->endRefreshing();
  });
}

// --- Models and rows ---

std::shared_ptr<MessageModel> ChatViewController::defaultModel(const Message& message) {
  auto model = std::make_shared<MessageModel>(message, messaging_->currentUserName());
  if (message.content.bodyType == MessageBodyType::text) {
    // Text bodies are converted for display by the screen's converter when set, else from codes to
    // emoji; inputDidSendText does the reverse when sending.
    model->text = textConverter_ ? textConverter_(model->text) : EmojiConverter::codesToEmoji(model->text);
  }
  // bigEmotion is set only when a data source marks the message as one.
  if (const auto source = dataSource_.lock(); source && source->isBigEmotionMessage(*this, message)) {
    model->bigEmotion = source->emotionOfMessage(*this, message);
  }
  return model;
}

std::shared_ptr<MessageModel> ChatViewController::modelFor(const Message& message) {
  if (const auto source = dataSource_.lock()) {
    // A model from the data source wins; a nullptr from it, or no source at all, falls back to
    // defaultModel.
    if (auto model = source->modelForMessage(*this, message)) return model;
  }
  return defaultModel(message);
}

std::vector<std::shared_ptr<MessageModel>> ChatViewController::modelsFor(const std::vector<Message>& messages) {
  std::vector<std::shared_ptr<MessageModel>> models;
  models.reserve(messages.size());
  for (const auto& message : messages) models.push_back(modelFor(message));
  return models;
}

void ChatViewController::appendModels(const std::vector<std::shared_ptr<MessageModel>>& models) {
  const auto added = rows_.append(models);
  // The rows are kept even before the table exists; viewDidLoad's reloadData shows them.
  if (!tableView_ || added.empty()) return;
  std::vector<kit::IndexPath> paths;
  paths.reserve(added.size());
  for (const auto row : added) paths.push_back({0, static_cast<int>(row)});
  tableView_->insertRows(paths, kit::TableViewRowAnimation::none);
  // Every batch of new rows scrolls to the newest one, animated.
  scrollToBottom(true);
}

std::size_t ChatViewController::loadOlderMessages() {
  if (!conversation_) return 0;
  // The oldest shown message is at row 1 when a time row heads the list. Its id is where the older
  // page starts, and an empty id loads the newest page.
  const auto first = rows_.empty() ? nullptr : rows_.modelAt(std::holds_alternative<TimeRow>(rows_[0]) ? 1 : 0);
  const auto older = conversation_->loadMessages(first ? first->messageId() : std::string(), pageSize);
  if (older.empty()) return 0;
  // Taken before the rows change, since the growth is measured against it.
  const double heightBefore = tableView_ ? tableView_->contentSize().height : 0;
  rows_.prepend(modelsFor(older));
  if (tableView_) {
    // Keeps the rows in view where they were: the new ones grow the table above them.
    const auto offset = tableView_->contentOffset();
    tableView_->reloadData();
    tableView_->layoutIfNeeded();
    // Example: content 800 high grows to 1400 once a page is added, so an offset of 100 becomes
    // 700 and the same rows stay in view.
    const double grown = tableView_->contentSize().height - heightBefore;
    tableView_->setContentOffset({offset.x, offset.y + grown});
  }
  // Answers the number of messages loaded, not of rows added, which also counts time rows.
  return older.size();
}

void ChatViewController::removeMessageAtRow(std::size_t row) {
  const auto model = rows_.modelAt(row);
  if (!model) return;
  // The message leaves the store first. Then its row, and any time row it leaves heading nothing,
  // leave the list and the table.
  if (conversation_) conversation_->removeMessage(model->messageId());
  const auto removed = rows_.removeMessageAt(row);
  if (!tableView_) return;
  std::vector<kit::IndexPath> paths;
  for (const auto index : removed) paths.push_back({0, static_cast<int>(index)});
  // removed holds one or two indices, highest first, matching the rows already erased from the
  // list.
  tableView_->deleteRows(paths, kit::TableViewRowAnimation::fade);
}

void ChatViewController::removeAllMessages() {
  if (conversation_) conversation_->removeAllMessages();
  rows_.clear();
  // A remembered menu row would point into the emptied list.
  menuIndexPath_.reset();
  if (tableView_) tableView_->reloadData();
}

void ChatViewController::messagesWereRead(const std::vector<std::string>& messageIds) {
  for (const auto& id : messageIds) {
    const auto row = rows_.rowOfMessage(id);
    if (!row) continue;
    // rowOfMessage only answers message rows, so modelAt here always has a model.
    rows_.modelAt(*row)->isReadAcked = true;
    if (tableView_) tableView_->reloadRows({{0, static_cast<int>(*row)}}, kit::TableViewRowAnimation::none);
  }
}

void ChatViewController::reloadMessage(const std::string& messageId) {
  const auto row = rows_.rowOfMessage(messageId);
  if (row && tableView_) tableView_->reloadRows({{0, static_cast<int>(*row)}}, kit::TableViewRowAnimation::none);
}

void ChatViewController::scrollToBottom(bool animated) {
  if (!tableView_ || rows_.empty()) return;
  tableView_->scrollToRowAtIndexPath({0, static_cast<int>(rows_.size() - 1)}, kit::TableViewScrollPosition::bottom,
                                     animated);
}

void ChatViewController::showHint(const std::string& text) { kit::ProgressHUD::showHint(text); }

void ChatViewController::removeConversationIfEmpty() {
  // Acts only when the flag is set and the conversation has no latest message left.
  if (deleteConversationIfEmpty_ && conversation_ && !conversation_->latestMessage()) {
    messaging_->removeConversations({chatter_}, false);
  }
}

std::string ChatViewController::timeText(std::int64_t milliseconds) const {
  // A formatter set on the screen replaces the default time text.
  if (timeTextFormatter_) return timeTextFormatter_(milliseconds);
  return MessageTimeText::text(milliseconds);
}

// --- Sending ---

void ChatViewController::sendText(const std::string& text, const kit::Value& ext) {
  send(MessageContent::makeText(text, ext));
}

void ChatViewController::sendEmotion(const Emotion& emotion) {
  const auto source = dataSource_.lock();
  // Emotions go out as text carrying the emotion's name, with the source's extension or a default
  // value.
  sendText(emotion.name, source ? source->extensionForEmotion(*this, emotion) : kit::Value());
}

void ChatViewController::sendImage(const std::string& path) { send(MessageContent::makeImage(path)); }

void ChatViewController::sendVoice(const std::string& path, int seconds) {
  send(MessageContent::makeVoice(path, seconds));
}

void ChatViewController::sendLocation(double latitude, double longitude, const std::string& address) {
  send(MessageContent::makeLocation(latitude, longitude, address));
}

void ChatViewController::send(MessageContent content) {
  // The newest message before sending tells the new one apart: a changed latest id not yet in the
  // rows is the message just sent.
  const auto newestBefore = conversation_ ? conversation_->latestMessage() : std::nullopt;
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(shared_from_this());
  messaging_->sendMessage(chatter_, chatType_, std::move(content),
                          [weak](const Message& message, const MessagingResult<>&) {
                            // Weak for the same reason as in a resend; the client's final message
                            // goes to sendFinished.
                            if (const auto self = weak.lock()) self->sendFinished(message);
                          });
  // The client keeps an accepted message at once; it shows while it is on its way.
  const auto newest = conversation_ ? conversation_->latestMessage() : std::nullopt;
  if (newest && (!newestBefore || newest->messageId != newestBefore->messageId) &&
      !rows_.rowOfMessage(newest->messageId)) {
    appendModels({modelFor(*newest)});
  }
}

void ChatViewController::sendFinished(const Message& message) {
  // A message no longer in the rows still reaches the delegate.
  if (const auto row = rows_.rowOfMessage(message.messageId)) {
    rows_.modelAt(*row)->setStatus(message.status);
    reloadMessage(message.messageId);
  }
  if (const auto delegate = delegate_.lock()) delegate->didSendMessage(*this, message);
}

void ChatViewController::showLocationPicker() {
  const auto navigation = navigationController();
  if (!navigation) return;
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(shared_from_this());
  // nullptr asks the factory for a picker; the chosen point is sent with an empty address.
  navigation->pushViewController(locationScreenFactory_(nullptr,
                                                        [weak](kit::Coordinate coordinate) {
                                                          if (const auto self = weak.lock()) {
                                                            self->sendLocation(coordinate.latitude,
                                                                               coordinate.longitude, {});
                                                          }
                                                        }),
                                 true);
}

// --- Lifecycle ---

void ChatViewController::loadView() {
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(shared_from_this());
  // The root starts at the device screen's size; its layout hook reaches the table only once
  // viewDidLoad has made it.
  setView(
      std::make_shared<ChatRootView>(kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight()}, [weak] {
        if (const auto self = weak.lock(); self && self->tableView_) self->layoutAboveInputBar();
      }));
}

void ChatViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  const auto root = view();
  const auto bounds = root->bounds();
  // The cast is empty unless the screen is a ChatInputDelegate, and the bar then gets no delegate.
  std::weak_ptr<ChatInputDelegate> inputDelegate = std::dynamic_pointer_cast<ChatInputDelegate>(shared_from_this());
  // The factory may answer no bar, so every later use checks inputBar_.
  inputBar_ = inputBarFactory_(inputDelegate, bounds.width());
  tableView_ = std::make_shared<kit::TableView>(bounds);
  tableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  tableView_->setAllowsSelection(false);
  tableView_->setBackgroundColor(look_->backgroundColor);
  tableView_->setTableFooterView(std::make_shared<kit::View>());
  const auto self = std::static_pointer_cast<ChatViewController>(shared_from_this());
  tableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  // Time rows are dequeued by identifier with an index path, so their cell is registered here;
  // message cells come from the factory when none can be reused.
  tableView_->registerCell(TimeRowCell::reuseIdentifier, [] { return std::make_shared<TimeRowCell>(); });
  root->addSubview(tableView_);
  if (inputBar_) root->addSubview(inputBar_);
  // Runs here as well as in setDataSource, since either may come first.
  configureInputBar();
  layoutAboveInputBar();
  setShowsRefreshHeader(showsRefreshHeader_);

  // Listening starts once the table exists; the destructor removes the listener.
  messaging_->addListener(std::weak_ptr<MessagingListener>(self));
  tableView_->reloadData();
  // rows_ is still empty here, so this loads the newest page against a table reloaded with no
  // rows.
  loadOlderMessages();
  scrollToBottom(false);
}

void ChatViewController::viewDidAppear(bool animated) {
  kit::ViewController::viewDidAppear(animated);
  // Messages that arrived while the screen was away are marked read on each appearance.
  if (conversation_) conversation_->markAllMessagesAsRead();
}

void ChatViewController::viewWillDisappear(bool animated) {
  kit::ViewController::viewWillDisappear(animated);
  removeConversationIfEmpty();
}

void ChatViewController::configureInputBar() {
  if (!inputBar_) return;
  inputBar_->setEmotionPages(emotionPages_);
  // Mentions are asked for only in group chats.
  inputBar_->setAsksForMention(chatType_ == ChatType::group);
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(shared_from_this());
  inputBar_->setEmotionExtension([weak](const Emotion& emotion) {
    const auto self = weak.lock();
    const auto source = self ? self->dataSource_.lock() : nullptr;
    // Without a screen or a source, a big emotion goes out with an empty object as its extension.
    return source ? source->extensionForEmotion(*self, emotion) : kit::Value::object();
  });
}

void ChatViewController::layoutAboveInputBar() {
  const auto bounds = view()->bounds();
  double tableHeight = bounds.height();
  if (inputBar_) {
    // The bar's frame covers the bar and any open panel or keyboard room, so its top is where the
    // table must end; a negative value gives the table zero height.
    inputBar_->setBottomEdge(bounds.maxY());
    tableHeight = inputBar_->frame().minY();
  }
  const kit::Rect frame{0, 0, bounds.width(), std::max(tableHeight, 0.0)};
  // An unchanged frame returns early, so layout passes that change nothing do not scroll.
  if (frame == tableView_->frame()) return;
  // A chat showing its newest message goes on showing it when its room changes, as when the
  // screen takes its final size after it has loaded.
  const bool showedEnd = tableView_->contentOffset().y >= tableView_->maximumContentOffset().y - 0.5;
  tableView_->setFrame(frame);
  if (showedEnd) scrollToBottom(false);
}

// --- Table ---

int ChatViewController::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(rows_.size()); }

std::shared_ptr<kit::TableViewCell> ChatViewController::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                              const kit::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto model = rows_.modelAt(row);
  if (!model) {
    auto cell =
        std::static_pointer_cast<TimeRowCell>(tableView.dequeueReusableCell(TimeRowCell::reuseIdentifier, indexPath));
    // Within range, a row without a model is a time row, so std::get finds a TimeRow.
    if (row < rows_.size()) cell->setTimeText(timeText(std::get<TimeRow>(rows_[row]).timestamp));
    return cell;
  }
  if (const auto source = dataSource_.lock()) {
    // A data source may supply its own cell for any message; nullptr leaves it to the kit cell.
    if (auto cell = source->cellForMessageModel(*this, tableView, model)) return cell;
  }
  const auto identifier = MessageCell::reuseIdentifierFor(*model);
  // Dequeued without an index path, which may answer no cell; the factory then makes one for this
  // identifier.
  auto cell = std::dynamic_pointer_cast<MessageCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) cell = messageCellFactory_(*model, identifier);
  // The look and delegate are set on every use, since a reused cell may date from before a
  // setLook.
  cell->setLook(look_);
  cell->setDelegate(
      std::weak_ptr<MessageCellDelegate>(std::static_pointer_cast<ChatViewController>(shared_from_this())));
  cell->setModel(model);
  return cell;
}

double ChatViewController::heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  const auto model = rows_.modelAt(static_cast<std::size_t>(indexPath.row));
  if (!model) return timeRowHeight;
  const double width = tableView.bounds().width();
  // Heights are cached per model and width, so a new width or look measures again while plain
  // scrolling does not.
  if (model->measuredRowWidth != width) {
    model->measuredRowHeight = MessageCell::heightFor(*model, *look_, width);
    model->measuredRowWidth = width;
  }
  return model->measuredRowHeight;
}

// --- Messaging events ---

void ChatViewController::messagesReceived(const std::vector<Message>& messages) {
  std::vector<Message> ours;
  for (const auto& message : messages) {
    // Only messages of this conversation that are not already in the rows are taken.
    if (message.conversationId == chatter_ && !rows_.rowOfMessage(message.messageId)) ours.push_back(message);
  }
  if (ours.empty()) return;
  // Marked read locally only while the screen is in view; otherwise viewDidAppear marks them
  // later.
  if (conversation_ && isAppearingOrAppeared()) {
    for (const auto& message : ours) conversation_->markMessageAsRead(message.messageId);
  }
  // Receipts do not wait for the screen to appear; the data source alone decides which go out.
  if (const auto source = dataSource_.lock()) sendReadReceipts(*source, ours);
  appendModels(modelsFor(ours));
}

void ChatViewController::readAcksReceived(const std::vector<Message>& messages) {
  std::vector<std::string> ours;
  for (const auto& message : messages) {
    if (message.conversationId == chatter_) ours.push_back(message.messageId);
  }
  if (!ours.empty()) messagesWereRead(ours);
}

// --- Input bar ---

void ChatViewController::inputDidSendText(const std::string& text) {
  // Text that is empty or only whitespace is dropped.
  if (std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); })) return;
  // Without a converter, emoji go out as codes, the form defaultModel turns back into emoji; with
  // one, the text goes out as typed.
  sendText(textConverter_ ? text : EmojiConverter::emojiToCodes(text));
}

void ChatViewController::inputDidSendEmotion(const std::string& name, const kit::Value& extension) {
  sendText(name, extension);
}

void ChatViewController::inputDidFinishRecording(const std::string& audioPath, double seconds) {
  // Rounds to whole seconds: 2.4 gives 2 and 2.5 gives 3.
  sendVoice(audioPath, static_cast<int>(seconds + 0.5));
}

void ChatViewController::inputRecordEvent(RecordEvent event) {
  // The overlay reacts before the delegate hears of the event.
  if (inputBar_) inputBar_->recordOverlay()->handle(event);
  if (const auto delegate = delegate_.lock()) delegate->didReceiveRecordEvent(*this, event);
}

void ChatViewController::inputDidChooseMoreItem(int index) {
  // The delegate is told of every choice first, including the calls the screen itself does nothing
  // for.
  if (const auto delegate = delegate_.lock()) delegate->didChooseMoreItem(*this, index);
  switch (static_cast<MoreItem>(index)) {
    case MoreItem::photo: return pickImage(kit::ImagePickerSourceType::photoLibrary);
    case MoreItem::location: return showLocationPicker();
    case MoreItem::camera: return pickImage(kit::ImagePickerSourceType::camera);
    case MoreItem::voiceCall:
    case MoreItem::videoCall: return;  // no calls on this platform
  }
}

void ChatViewController::pickImage(kit::ImagePickerSourceType source) {
  auto picker = std::make_shared<kit::ImagePickerController>();
  picker->setSourceType(source);
  picker->setDelegate(std::dynamic_pointer_cast<kit::ImagePickerControllerDelegate>(shared_from_this()));
  presentViewController(std::move(picker), true);
}

void ChatViewController::imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                                               const kit::ImagePickerResult& result) {
  picker.dismissViewController(true);
  // A picked file is sent from where it lies.
  if (!result.file.empty()) return sendImage(result.file.string());
  if (!result.originalImage) return;
  // A new photo has no file yet: it is kept among the caches so the message can point at it.
  const auto file = kit::AppPaths::caches() / (kit::Uuid().uuidString() + ".jpg");
  if (!kit::writeFileAtomically(file, result.originalImage->jpegData(photoQuality)).ok()) {
    // If the write fails, no message is sent and a hint is shown instead.
    return showHint("图片保存失败");
  }
  sendImage(file.string());
}

void ChatViewController::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
  picker.dismissViewController(true);
}

void ChatViewController::inputDidAskForMention() {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  std::weak_ptr<ChatViewController> weak = std::static_pointer_cast<ChatViewController>(shared_from_this());
  // Whatever the delegate answers, the text input takes the keyboard back when the callback runs.
  delegate->wantsMentionTarget(*this, [weak](const std::optional<std::string>&) {
    const auto self = weak.lock();
    if (self && self->inputBar_) self->inputBar_->textView()->becomeFirstResponder();
  });
}

void ChatViewController::inputDidChangeHeight(float height) {
  (void)height;  // the toolbar has taken its new frame already
  if (!tableView_) return;
  // The bar has already moved, so the table is fitted to its new top and the newest message is
  // kept in view.
  layoutAboveInputBar();
  scrollToBottom(false);
}

// --- Cells ---

void ChatViewController::messageCellDidTapBubble(MessageCell& cell) {
  const auto model = cell.model();
  if (!model) return;
  // A delegate answering true has handled the tap; otherwise the default action runs.
  if (const auto delegate = delegate_.lock(); delegate && delegate->didSelectMessageModel(*this, model)) return;
  showDefault(model);
}

void ChatViewController::showDefault(const std::shared_ptr<MessageModel>& model) {
  const auto& content = model->message().content;
  switch (model->bodyType()) {
    case MessageBodyType::voice:
      if (voicePlayer_) voicePlayer_(*this, model);
      return;
    case MessageBodyType::location:
      if (const auto navigation = navigationController()) {
        // Passing the model, unlike nullptr, makes the factory build a screen showing the
        // message's place.
        navigation->pushViewController(locationScreenFactory_(model.get(), {}), true);
      }
      return;
    case MessageBodyType::video: {
      // Video plays from the local file when there is one, else from the remote URL; with neither,
      // nothing opens.
      const auto& source = content.localPath.empty() ? content.remoteUrl : content.localPath;
      if (!source.empty()) presentViewController(std::make_shared<kit::MoviePlayerViewController>(source), true);
      return;
    }
    case MessageBodyType::image: {
      // Images open from the remote URL when there is one, else from the local file.
      auto photo = content.remoteUrl.empty() ? kit::BrowserPhoto::fromFile(content.localPath)
                                             : kit::BrowserPhoto::fromUrl(content.remoteUrl);
      presentViewController(std::make_shared<kit::PhotoBrowser>(std::vector{std::move(photo)}, 0), true);
      return;
    }
    case MessageBodyType::text:
    case MessageBodyType::file:
    case MessageBodyType::command: return;
  }
}

void ChatViewController::messageCellDidTapAvatar(MessageCell& cell) {
  if (const auto delegate = delegate_.lock(); delegate && cell.model()) delegate->didSelectAvatar(*this, cell.model());
}

void ChatViewController::messageCellDidLongPressBubble(MessageCell& cell) {
  const auto source = dataSource_.lock();
  const auto indexPath = tableView_ ? tableView_->indexPathForCell(cell) : std::nullopt;
  // A source, the cell's place in the table and the source's consent for that row are all needed.
  if (!source || !indexPath || !source->canLongPressRow(*this, *indexPath)) return;
  source->didLongPressRow(*this, *indexPath);
}

void ChatViewController::messageCellDidTapRetry(MessageCell& cell) {
  // With no resender set, the retry tap does nothing.
  if (messageResender_ && cell.model()) messageResender_(*this, cell.model());
}

}  // namespace services
