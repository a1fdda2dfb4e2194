#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Geometry.h"
#include "kit/ui/TableViewCell.h"
#include "services/chatkit/ChatLook.h"
#include "services/chatkit/MessageBodyViews.h"
#include "services/chatkit/MessageModel.h"

namespace kit {
class ActivityIndicator;
class Button;
class ImageView;
class Label;
}  // namespace kit

namespace services {

class MessageCell;

// What a person does to a message row. Main thread only.
class MessageCellDelegate {
 public:
  virtual ~MessageCellDelegate() = default;
  virtual void messageCellDidTapBubble(MessageCell& cell) { (void)cell; }
  virtual void messageCellDidTapAvatar(MessageCell& cell) { (void)cell; }
  virtual void messageCellDidLongPressBubble(MessageCell& cell) { (void)cell; }
  virtual void messageCellDidTapRetry(MessageCell& cell) { (void)cell; }
};

// One message row: the avatar at the sender's side, the name, the bubble with its content and,
// for sent messages, the sending spinner, the retry button and the read label. Cells are reused
// for models of the same kind and side; subclasses extend setModel, calling the base first.
class MessageCell : public kit::TableViewCell {
 public:
  static constexpr double verticalPadding = 10;
  static constexpr double sideMargin = 10;
  static constexpr double nameHeight = 16;
  static constexpr double avatarSpacing = 5;
  static constexpr double statusSide = 20;
  // Room inside the bubble around its content; the tail side gets more.
  static constexpr double bubbleTailInset = 18;
  static constexpr double bubbleInset = 12;
  static constexpr double bubbleVerticalInset = 10;
  static constexpr const char* readText = "已读";

  MessageCell(MessageBodyKind kind, bool isSender, std::string reuseIdentifier);
  ~MessageCell() override;

  static std::string reuseIdentifierFor(const MessageModel& model);
  // The row's height for `model` in a table `width` wide, without making a cell.
  static double heightFor(const MessageModel& model, const ChatLook& look, double width);

  void setLook(std::shared_ptr<const ChatLook> look);
  void setDelegate(std::weak_ptr<MessageCellDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<MessageModel>& model() const { return model_; }
  // Shows the model: bubble content, name, avatar and send status.
  virtual void setModel(std::shared_ptr<MessageModel> model);

  MessageBodyKind bodyKind() const { return kind_; }
  bool isSender() const { return isSender_; }
  const std::shared_ptr<kit::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<kit::ImageView>& bubbleView() const { return bubbleView_; }
  const std::shared_ptr<MessageBodyView>& bodyView() const { return bodyView_; }
  const std::shared_ptr<kit::ActivityIndicator>& activityIndicator() const { return activityIndicator_; }
  const std::shared_ptr<kit::Button>& retryButton() const { return retryButton_; }
  const std::shared_ptr<kit::Label>& readLabel() const { return readLabel_; }

  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  static double maxContentWidth(double width);
  static kit::Size bubbleSize(kit::Size content);
  void showStatus(const MessageModel& model);
  void applyLook();
  void installGestures();

  MessageBodyKind kind_;
  bool isSender_;
  std::shared_ptr<const ChatLook> look_;
  std::weak_ptr<MessageCellDelegate> delegate_;
  std::shared_ptr<MessageModel> model_;
  std::shared_ptr<kit::ImageView> avatarView_;
  std::shared_ptr<kit::Label> nameLabel_;
  std::shared_ptr<kit::ImageView> bubbleView_;
  std::shared_ptr<MessageBodyView> bodyView_;
  std::shared_ptr<kit::ActivityIndicator> activityIndicator_;
  std::shared_ptr<kit::Button> retryButton_;
  std::shared_ptr<kit::Label> readLabel_;
  bool gesturesInstalled_ = false;
};

}  // namespace services
