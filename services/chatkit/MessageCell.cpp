/*
 * Builds and lays out one chat message row. The constructor creates and styles the subviews,
 * applyLook recolours them from the shared look, setModel fills them from a model, showStatus
 * shows the send state, and layoutSubviews places them mirrored by side. heightFor uses the same
 * maxContentWidth and bubbleSize as layoutSubviews, so a measured height matches the laid-out
 * bubble. Gesture recognizers are installed on the first setModel and report to a weakly held
 * delegate. Kind and side are fixed at construction, which is why the reuse identifier carries
 * both.
 */
#include "services/chatkit/MessageCell.h"

#include <algorithm>
#include <utility>

#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Button.h"
#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/LongPressGestureRecognizer.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace services {
namespace {

constexpr kit::Color retryColor = kit::Color::rgb(236, 62, 62);

// Maps a body kind to the word used in reuse identifiers; text, and any value not listed, falls
// through to "text".
std::string kindName(MessageBodyKind kind) {
  switch (kind) {
    case MessageBodyKind::picture: return "picture";
    case MessageBodyKind::voice: return "voice";
    case MessageBodyKind::location: return "location";
    case MessageBodyKind::file: return "file";
    case MessageBodyKind::text: break;
  }
  return "text";
}

}  // namespace

MessageCell::MessageCell(MessageBodyKind kind, bool isSender, std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(reuseIdentifier)),
      kind_(kind),
      isSender_(isSender),
      look_(std::make_shared<const ChatLook>()),
      avatarView_(std::make_shared<kit::ImageView>(kit::Rect{})),
      nameLabel_(std::make_shared<kit::Label>()),
      bubbleView_(std::make_shared<kit::ImageView>(kit::Rect{})),
      bodyView_(MessageBodyView::make(kind)),
      activityIndicator_(std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicatorStyle::gray)),
      retryButton_(std::make_shared<kit::Button>()),
      readLabel_(std::make_shared<kit::Label>()) {
  setBackgroundColor(kit::Color::clearColor());
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  avatarView_->setClipsToBounds(true);
  avatarView_->setUserInteractionEnabled(true);
  // The side is fixed for the cell's life, so the name's alignment is set once here and never
  // changed by setModel.
  nameLabel_->setTextAlignment(isSender ? kit::TextAlignment::right : kit::TextAlignment::left);
  bubbleView_->setUserInteractionEnabled(true);
  // With the content view not taking touches, taps on the content fall to the bubble and its
  // recognizers.
  bodyView_->setUserInteractionEnabled(false);
  activityIndicator_->setHidesWhenStopped(true);
  retryButton_->setTitle("!");
  retryButton_->setTitleColor(kit::Color::whiteColor());
  retryButton_->setFont(kit::Font::bold(14));
  retryButton_->setBackgroundColor(retryColor);
  // Half of statusSide (20 / 2 = 10) turns the 20 by 20 retry button into a circle.
  retryButton_->setCornerRadius(statusSide / 2);
  retryButton_->setHidden(true);
  readLabel_->setText(readText);
  readLabel_->setFont(kit::Font::system(11));
  readLabel_->setTextColor(kit::Color::rgb(150, 150, 150));
  readLabel_->setTextAlignment(kit::TextAlignment::right);
  readLabel_->setHidden(true);

  const auto& content = contentView();
  content->addSubview(avatarView_);
  content->addSubview(nameLabel_);
  content->addSubview(bubbleView_);
  bubbleView_->addSubview(bodyView_);
  content->addSubview(activityIndicator_);
  content->addSubview(retryButton_);
  content->addSubview(readLabel_);
  // Runs last because it styles subviews that must already exist; setLook runs it again later.
  applyLook();
}

MessageCell::~MessageCell() = default;

std::string MessageCell::reuseIdentifierFor(const MessageModel& model) {
  // For example, a received voice message gives "MessageCell.voice.received", so a table only
  // reuses a cell built for the same kind and side.
  return "MessageCell." + kindName(bodyKindOf(model)) + (model.isSender() ? ".sent" : ".received");
}

double MessageCell::maxContentWidth(double width) {
  // Content may take 60% of the table width less the bubble's two horizontal insets, but never
  // under 40: a width of 375 gives 225 - 18 - 12 = 195, and a width of 50 gives 0, raised to 40.
  return std::max(width * 0.6 - bubbleTailInset - bubbleInset, 40.0);
}

kit::Size MessageCell::bubbleSize(kit::Size content) {
  // Adds the tail and plain insets across and twice the vertical inset down: content of 100 by 20
  // gives a bubble of 130 by 40.
  return {content.width + bubbleTailInset + bubbleInset, content.height + 2 * bubbleVerticalInset};
}

double MessageCell::heightFor(const MessageModel& model, const ChatLook& look, double width) {
  const auto bubble = bubbleSize(MessageBodyView::contentSize(model, look, maxContentWidth(width)));
  // The row is the name plus bubble, or the avatar if taller, with padding above and below: a 130
  // by 40 bubble and a 40 avatar give 10 + max(56, 40) + 10 = 76.
  return verticalPadding + std::max(nameHeight + bubble.height, look.avatarSize) + verticalPadding;
}

void MessageCell::setLook(std::shared_ptr<const ChatLook> look) {
  // A null look is ignored, and the same pointer skips the restyle; a different object with equal
  // values is still applied.
  if (!look || look == look_) return;
  look_ = std::move(look);
  applyLook();
}

void MessageCell::applyLook() {
  const auto& bubbleImage = isSender_ ? look_->sendBubbleImage : look_->receiveBubbleImage;
  bubbleView_->setImage(bubbleImage);
  // A bubble image brings its own shape, so the view gets a clear background and square corners;
  // without one, a plain colour with a corner radius of 8 is drawn.
  bubbleView_->setBackgroundColor(bubbleImage ? kit::Color::clearColor()
                                  : isSender_ ? look_->sendBubbleColor
                                              : look_->receiveBubbleColor);
  bubbleView_->setCornerRadius(bubbleImage ? 0 : 8);
  avatarView_->setCornerRadius(look_->avatarCornerRadius);
  nameLabel_->setFont(look_->nameFont);
  nameLabel_->setTextColor(look_->nameColor);
  setNeedsLayout();
}

void MessageCell::setModel(std::shared_ptr<MessageModel> model) {
  // Runs before the null check, so even a null model installs the gestures, since this is the
  // first point where the cell is owned by a shared_ptr.
  installGestures();
  model_ = std::move(model);
  // A null model is stored, but the subviews keep what they last showed.
  if (!model_) return;
  bodyView_->show(*model_, *look_);
  nameLabel_->setText(model_->nickname);
  avatarView_->setImage(model_->avatarImage ? model_->avatarImage : look_->defaultAvatar);
  showStatus(*model_);
  setNeedsLayout();
}

void MessageCell::showStatus(const MessageModel& model) {
  // Hidden first, so only a successful, read-acked sent message shows the read label.
  readLabel_->setHidden(true);
  if (!model.isSender()) {
    activityIndicator_->stopAnimating();
    retryButton_->setHidden(true);
    return;
  }
  switch (model.status()) {
    case MessageSendStatus::delivering:
      retryButton_->setHidden(true);
      // Unhidden explicitly because the pending and failure branch hides the indicator directly
      // rather than only by stopping it.
      activityIndicator_->setHidden(false);
      activityIndicator_->startAnimating();
      break;
    case MessageSendStatus::successful:
      retryButton_->setHidden(true);
      activityIndicator_->stopAnimating();
      readLabel_->setHidden(!model.isReadAcked);
      break;
    case MessageSendStatus::pending:
    case MessageSendStatus::failure:
      activityIndicator_->stopAnimating();
      activityIndicator_->setHidden(true);
      retryButton_->setHidden(false);
      break;
  }
}

// Made on first use: a cell needs a shared owner before its gestures can refer back to it.
void MessageCell::installGestures() {
  // setModel runs on every reuse; the flag keeps each recognizer from being added again.
  if (gesturesInstalled_) return;
  gesturesInstalled_ = true;
  // The closures hold a weak pointer, because a strong one would keep the cell alive through
  // recognizers owned by its own subviews.
  std::weak_ptr<MessageCell> weak = std::static_pointer_cast<MessageCell>(shared_from_this());
  const auto tell = [weak](void (MessageCellDelegate::*event)(MessageCell&)) {
    return [weak, event](kit::GestureRecognizer& recognizer) {
      const auto self = weak.lock();
      // Taps report once they have ended, not while the touch is still in progress.
      if (!self || recognizer.state() != kit::GestureRecognizerState::ended) return;
      if (const auto delegate = self->delegate_.lock()) ((*delegate).*event)(*self);
    };
  };
  bubbleView_->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>(tell(&MessageCellDelegate::messageCellDidTapBubble)));
  avatarView_->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>(tell(&MessageCellDelegate::messageCellDidTapAvatar)));
  bubbleView_->addGestureRecognizer(
      std::make_shared<kit::LongPressGestureRecognizer>([weak](kit::GestureRecognizer& recognizer) {
        const auto self = weak.lock();
        // A long press reports on began, so the delegate hears of it as soon as the press is
        // recognized, before the finger lifts.
        if (!self || recognizer.state() != kit::GestureRecognizerState::began) return;
        if (const auto delegate = self->delegate_.lock()) delegate->messageCellDidLongPressBubble(*self);
      }));
  retryButton_->addTarget(
      [weak](kit::Control&) {
        const auto self = weak.lock();
        if (!self) return;
        if (const auto delegate = self->delegate_.lock()) delegate->messageCellDidTapRetry(*self);
      },
      kit::ControlEvent::touchUpInside, this);
}

void MessageCell::prepareForReuse() {
  kit::TableViewCell::prepareForReuse();
  activityIndicator_->stopAnimating();
  // The delegate, look and gestures stay with the cell; only the model is dropped.
  model_.reset();
}

void MessageCell::layoutSubviews() {
  kit::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  const double avatar = look_->avatarSize;
  // A sender's avatar sits at the right edge: a width of 375 and an avatar of 40 give x = 375 - 10
  // - 40 = 325.
  const double avatarX = isSender_ ? width - sideMargin - avatar : sideMargin;
  avatarView_->setFrame({avatarX, verticalPadding, avatar, avatar});

  // Without a model the content is empty, and the bubble shrinks to its insets alone.
  const auto content = model_ ? MessageBodyView::contentSize(*model_, *look_, maxContentWidth(width)) : kit::Size{};
  const auto bubble = bubbleSize(content);
  // The bubble grows away from the avatar: for the sender above with a 130-wide bubble, x = 325 -
  // 5 - 130 = 190.
  const double bubbleX = isSender_ ? avatarX - avatarSpacing - bubble.width : avatarX + avatar + avatarSpacing;
  const double bubbleY = verticalPadding + nameHeight;
  // The name may span the row less an avatar, spacing and margin on each side: 375 - 2 × 55 = 265.
  const double nameWidth = std::max(width - 2 * (sideMargin + avatar + avatarSpacing), 0.0);
  nameLabel_->setFrame(
      {isSender_ ? avatarX - avatarSpacing - nameWidth : bubbleX, verticalPadding, nameWidth, nameHeight - 2});
  bubbleView_->setFrame({bubbleX, bubbleY, bubble.width, bubble.height});
  const double contentX = isSender_ ? bubbleInset : bubbleTailInset;
  // The frame is in the bubble's coordinates; the wider tail inset goes on the avatar's side.
  bodyView_->setFrame({contentX, bubbleVerticalInset, content.width, content.height});

  // Spinner and retry button share one spot, left of the bubble and centred on it: 190 - 5 - 20 =
  // 165 in the example above.
  const double statusX = bubbleX - avatarSpacing - statusSide;
  const double statusY = bubbleY + (bubble.height - statusSide) / 2;
  activityIndicator_->setFrame({statusX, statusY, statusSide, statusSide});
  retryButton_->setFrame({statusX, statusY, statusSide, statusSide});
  readLabel_->setFrame({bubbleX - avatarSpacing - 40, bubbleY + bubble.height - 14, 40, 14});
}

}  // namespace services
