/*
 * Builds and runs the chat input bar. The bar is a row holding either the text view or the
 * hold-to-talk button, plus the face, voice and more buttons, with the face and more panels below
 * it. It must be created through make, which sets the text view's delegate and wires the actions
 * only after a shared_ptr owns the toolbar. The frame keeps its bottom at bottomEdge_ and grows
 * upward by the bar's height plus the room below: the keyboard, an open panel, or nothing.
 * placeBar tells the delegate when that height changes. Button, panel, record and keyboard
 * handlers reach the toolbar through weak pointers and end at the delegate.
 */
#include "services/chatkit/ChatInputToolbar.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Window.h"
#include "services/chatkit/EmojiConverter.h"

namespace services {
namespace {

using RecordEvent = ChatInputDelegate::RecordEvent;

constexpr kit::Color barColor = kit::Color::rgb(245, 245, 245);
constexpr kit::Color lineColor = kit::Color::rgb(210, 210, 210);
constexpr kit::Color hintColor = kit::Color::rgb(88, 88, 88);

// The selected image is set separately, so a selected button shows a keyboard icon for switching
// back to typing.
std::shared_ptr<kit::Button> imageButton(const char* image, const char* selectedImage) {
  auto button = std::make_shared<kit::Button>();
  button->setImage(kit::Image::named(image));
  button->setImage(kit::Image::named(selectedImage), kit::ControlState::selected);
  return button;
}

}  // namespace

ChatInputToolbar::Options ChatInputToolbar::optionsForWidth(double screenWidth) {
  Options options;
  // Only screens wider than 320 get the larger text and panel heights; 320 or narrower keeps the
  // Options defaults.
  if (screenWidth > 320) {
    options.minTextHeight = 38;
    options.maxTextHeight = 144;
    options.panelHeight = 192;
  }
  return options;
}

std::shared_ptr<ChatInputToolbar> ChatInputToolbar::make(kit::Rect frame, Options options) {
  // The toolbar is built inside a shared_ptr first, since wireActions calls shared_from_this and
  // setDelegate is handed the toolbar itself.
  auto toolbar = std::make_shared<ChatInputToolbar>(Passkey{}, frame, options);
  toolbar->textView_->setDelegate(toolbar);
  toolbar->wireActions();
  return toolbar;
}

ChatInputToolbar::ChatInputToolbar(Passkey, kit::Rect frame, Options options)
    : View(frame), options_(options), bottomEdge_(frame.maxY()), textHeight_(options.minTextHeight) {
  setBackgroundColor(barColor);
  buildBar();

  // Both panels sit directly under the bar row and share one frame; showPanel decides which of
  // them is visible.
  const kit::Rect panelFrame{0, barHeight(), frame.width(), options_.panelHeight};
  facePanel_ = std::make_shared<ChatFacePanel>(panelFrame);
  facePanel_->setHidden(true);
  addSubview(facePanel_);
  morePanel_ = std::make_shared<ChatMorePanel>(panelFrame, ChatMorePanel::chatItems(options_.offersCalls));
  morePanel_->setHidden(true);
  addSubview(morePanel_);
  recordOverlay_ = std::make_shared<ChatRecordOverlay>();

  layoutBar();
  // The frame starts with no room below: just the bar, with its bottom on bottomEdge_.
  placeBar(0);
}

// Removes the keyboard observer that wireActions registered under this same pointer.
ChatInputToolbar::~ChatInputToolbar() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void ChatInputToolbar::buildBar() {
  bar_ = std::make_shared<kit::View>();
  addSubview(bar_);
  auto topLine = std::make_shared<kit::View>(kit::Rect{0, 0, bounds().width(), 0.5});
  topLine->setBackgroundColor(lineColor);
  bar_->addSubview(topLine);

  textView_ = std::make_shared<MessageTextView>();
  textView_->setFont(kit::Font::system(16));
  // One line of text fills the smallest input exactly.
  textView_->setTextContainerInset({5, 5, 5, 5});
  textView_->setBackgroundColor(kit::Color::whiteColor());
  textView_->setCornerRadius(5);
  textView_->setBorderWidth(0.5);
  textView_->setBorderColor(lineColor);
  bar_->addSubview(textView_);

  recordButton_ = std::make_shared<kit::Button>();
  recordButton_->setTitle(holdToTalkTitle);
  recordButton_->setTitleColor(hintColor);
  recordButton_->setFont(kit::Font::bold(15));
  recordButton_->setBackgroundColor(kit::Color::whiteColor());
  recordButton_->setCornerRadius(5);
  recordButton_->setBorderWidth(0.5);
  recordButton_->setBorderColor(lineColor);
  recordButton_->setHidden(true);
  bar_->addSubview(recordButton_);

  faceButton_ = imageButton("chat_face", "chat_keyboard");
  bar_->addSubview(faceButton_);
  if (options_.voiceButton) {
    voiceButton_ = imageButton("chat_voice", "chat_keyboard");
    bar_->addSubview(voiceButton_);
  }
  if (options_.moreButton) {
    moreButton_ = imageButton("chat_more", "chat_keyboard");
    bar_->addSubview(moreButton_);
  }
}

void ChatInputToolbar::wireActions() {
  // Handlers hold this weak pointer, so the buttons and panels they are attached to do not keep
  // the toolbar alive.
  std::weak_ptr<ChatInputToolbar> weak = std::static_pointer_cast<ChatInputToolbar>(shared_from_this());
  faceButton_->addTarget(
      [weak](kit::Control& sender) {
        auto self = weak.lock();
        if (!self) return;
        auto& button = static_cast<kit::Button&>(sender);
        // toChange decides which face handler runs at tap time.
        faceActionReplaced_ ? self->replacedFaceButtonAction(button) : self->faceButtonAction(button);
      },
      kit::ControlEvent::touchUpInside, this);
  // The member-function form of addTarget is given a strong pointer, taken once here.
  const auto target = weak.lock();
  if (voiceButton_)
    voiceButton_->addTarget(target, &ChatInputToolbar::voiceButtonAction, kit::ControlEvent::touchUpInside);
  if (moreButton_)
    moreButton_->addTarget(target, &ChatInputToolbar::moreButtonAction, kit::ControlEvent::touchUpInside);

  // Each control event is paired with the delegate's record event, so one loop wires all five
  // touch phases.
  const std::pair<kit::ControlEvent, RecordEvent> recordEvents[] = {
      {kit::ControlEvent::touchDown, RecordEvent::touchDown},
      {kit::ControlEvent::touchUpInside, RecordEvent::touchUpInside},
      {kit::ControlEvent::touchUpOutside, RecordEvent::touchUpOutside},
      {kit::ControlEvent::touchDragInside, RecordEvent::dragInside},
      {kit::ControlEvent::touchDragOutside, RecordEvent::dragOutside},
  };
  for (const auto& [controlEvent, recordEvent] : recordEvents) {
    recordButton_->addTarget(
        [weak, event = recordEvent](kit::Control&) {
          if (auto self = weak.lock()) self->recordTouch(event);
        },
        controlEvent, this);
  }

  facePanel_->onEmojiPicked = [weak](const std::string& emoji) {
    if (auto self = weak.lock()) self->insertEmoji(emoji);
  };
  facePanel_->onDeleteBackward = [weak] {
    if (auto self = weak.lock()) self->deleteBackward();
  };
  facePanel_->onEmotionChosen = [weak](const Emotion& emotion) {
    if (auto self = weak.lock()) self->sendEmotion(emotion);
  };
  facePanel_->onSend = [weak] {
    auto self = weak.lock();
    // The panel's send button sends only something written.
    if (self && !self->textView_->text().empty()) self->sendText();
  };
  morePanel_->onItemChosen = [weak](int index) {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->delegate_.lock()) delegate->inputDidChooseMoreItem(index);
  };

  // Keyboard moves reach keyboardWillChangeFrame only while the toolbar is alive.
  kit::NotificationCenter::defaultCenter().addObserver(this, kit::KeyboardWillChangeFrameNotification,
                                                       [weak](const kit::Notification& notification) {
                                                         if (auto self = weak.lock())
                                                           self->keyboardWillChangeFrame(notification);
                                                       });
}

// Voice takes the left edge, and more then face are placed inward from the right. The text view
// and the record button fill the space between them. With both optional buttons present, the text
// is width − 2 × horizontalMargin − 3 × side − 3 × itemSpacing wide.
void ChatInputToolbar::layoutBar() {
  const double width = bounds().width();
  const double side = options_.minTextHeight;
  // The buttons are placed verticalMargin above the bar's bottom, so they stay on the bottom line
  // as the text grows.
  const double itemY = barHeight() - verticalMargin - side;
  bar_->setFrame({0, 0, width, barHeight()});

  double left = horizontalMargin;
  if (voiceButton_) {
    voiceButton_->setFrame({left, itemY, side, side});
    left += side + itemSpacing;
  }
  double right = width - horizontalMargin;
  if (moreButton_) {
    right -= side;
    moreButton_->setFrame({right, itemY, side, side});
    right -= itemSpacing;
  }
  right -= side;
  faceButton_->setFrame({right, itemY, side, side});
  right -= itemSpacing;

  textView_->setFrame({left, verticalMargin, right - left, textHeight_});
  // The record button keeps the smallest height whatever the text height is.
  recordButton_->setFrame({left, verticalMargin, right - left, options_.minTextHeight});
  const kit::Rect panelFrame{0, barHeight(), width, options_.panelHeight};
  facePanel_->setFrame(panelFrame);
  morePanel_->setFrame(panelFrame);
}

void ChatInputToolbar::placeBar(double room) {
  const double height = barHeight() + room;
  const double before = frame().height();
  const kit::Rect current = frame();
  // The bottom stays on bottomEdge_: an edge of 600, a bar of 50 and room of 192 give a frame at y
  // 358 that is 242 high.
  setFrame({current.x(), bottomEdge_ - height, current.width(), height});
  // The frame is always reapplied, since the edge may have moved, but the delegate hears only
  // about a height that changed.
  if (height == before) return;
  if (auto delegate = delegate_.lock()) delegate->inputDidChangeHeight(height);
}

void ChatInputToolbar::showPanel(Panel panel) {
  panel_ = panel;
  // At most one panel shows at a time, and the button of any panel that is not open loses its
  // selection.
  facePanel_->setHidden(panel != Panel::face);
  morePanel_->setHidden(panel != Panel::more);
  if (panel != Panel::face) faceButton_->setSelected(false);
  if (panel != Panel::more && moreButton_) moreButton_->setSelected(false);
  // Closing the panels falls back to the keyboard's room, so the bar stays above a keyboard that
  // is still up.
  placeBar(panel == Panel::none ? keyboardRoom_ : options_.panelHeight);
}

void ChatInputToolbar::keyboardWillChangeFrame(const kit::Notification& notification) {
  const kit::Value& info = notification.userInfo;
  // The frame cannot be converted without a superview and a window, and a notification without an
  // end frame is ignored.
  if (!superview() || !window() || !info.is_object() || !info.contains(kit::KeyboardFrameEndUserInfoKey)) return;
  const kit::Rect keyboard = kit::rectFromValue(info[kit::KeyboardFrameEndUserInfoKey]);
  // The keyboard frame is in window coordinates, while bottomEdge_ is in the superview's. With the
  // edge at 667 and the keyboard top at 451, the room is 216.
  const double keyboardTop = superview()->convertRectFromView(keyboard, window()).minY();
  // A keyboard that went below the screen leaves no room to keep.
  keyboardRoom_ = std::max(0.0, bottomEdge_ - keyboardTop);
  // An open panel keeps its own room while the keyboard goes away under it.
  if (panel_ == Panel::none) placeBar(keyboardRoom_);
}

void ChatInputToolbar::setBottomEdge(double bottomEdge) {
  if (bottomEdge == bottomEdge_) return;
  bottomEdge_ = bottomEdge;
  // The current room, which is the frame height minus the bar, is kept while the bar moves to the
  // new edge.
  placeBar(frame().height() - barHeight());
}

void ChatInputToolbar::setEnabled(bool enabled) {
  // Disabling the bar first closes its panels and the keyboard, so nothing stays open that can no
  // longer be touched.
  if (!enabled) endInput();
  setUserInteractionEnabled(enabled);
}

void ChatInputToolbar::endInput() {
  showPanel(Panel::none);
  textView_->resignFirstResponder();
}

void ChatInputToolbar::faceButtonAction(kit::Button& button) {
  button.setSelected(!button.isSelected());
  if (button.isSelected()) {
    if (voiceButton_) voiceButton_->setSelected(false);
    textView_->setHidden(false);
    recordButton_->setHidden(true);
    showPanel(Panel::face);
    faceButton_->setSelected(true);
    // The panel is shown before the keyboard resigns, so the keyboard's notification arrives with
    // panel_ already set and does not pull the bar down.
    textView_->resignFirstResponder();
  } else {
    showPanel(Panel::none);
    // panel_ is none before the keyboard rises, so its notification places the bar above the
    // keyboard.
    textView_->becomeFirstResponder();
  }
}

void ChatInputToolbar::replacedFaceButtonAction(kit::Button& button) {
  const bool wasSelected = button.isSelected();
  faceButtonAction(button);
  // The replaced action fades the record button out instead of hiding it, and always leaves the
  // text view visible.
  recordButton_->setAlpha(0);
  textView_->setHidden(false);
  button.setSelected(!wasSelected);
}

// Each call switches between the two face handlers.
void ChatInputToolbar::toChange() { faceActionReplaced_ = !faceActionReplaced_; }

// Refits the text view to its current text and moves the bar if the height changed.
void ChatInputToolbar::toSetHeightBySelf() { textViewDidChange(*textView_); }

void ChatInputToolbar::voiceButtonAction(kit::Button& button) {
  button.setSelected(!button.isSelected());
  const bool recording = button.isSelected();
  textView_->setHidden(recording);
  recordButton_->setHidden(!recording);
  if (recording) {
    showPanel(Panel::none);
    textView_->resignFirstResponder();
    // While recording, only the one-line record button shows, so the bar shrinks to its smallest
    // height. toSetHeightBySelf restores the fitted height when the user switches back.
    textHeight_ = options_.minTextHeight;
    layoutBar();
    placeBar(keyboardRoom_);
  } else {
    toSetHeightBySelf();
    textView_->becomeFirstResponder();
  }
}

void ChatInputToolbar::moreButtonAction(kit::Button& button) {
  button.setSelected(!button.isSelected());
  if (button.isSelected()) {
    if (voiceButton_) voiceButton_->setSelected(false);
    textView_->setHidden(false);
    recordButton_->setHidden(true);
    showPanel(Panel::more);
    button.setSelected(true);
    textView_->resignFirstResponder();
  } else {
    showPanel(Panel::none);
    textView_->becomeFirstResponder();
  }
}

void ChatInputToolbar::recordTouch(RecordEvent event) {
  // A recording is taken only on touchUpInside. Every other event leaves this empty.
  std::optional<VoiceRecording> recording;
  switch (event) {
    case RecordEvent::touchDown:
      recordButton_->setTitle(releaseToSendTitle);
      if (recorder_.start) recorder_.start();
      break;
    case RecordEvent::touchUpInside:
      recordButton_->setTitle(holdToTalkTitle);
      if (recorder_.finish) recording = recorder_.finish();
      break;
    case RecordEvent::touchUpOutside:
      recordButton_->setTitle(holdToTalkTitle);
      if (recorder_.cancel) recorder_.cancel();
      break;
    case RecordEvent::dragInside:
    case RecordEvent::dragOutside: break;
  }
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  delegate->inputRecordEvent(event);
  // The delegate always hears the event first. A failed or zero-length recording is not passed on.
  if (recording && recording->seconds > 0) delegate->inputDidFinishRecording(recording->path, recording->seconds);
}

void ChatInputToolbar::insertEmoji(const std::string& emoji) {
  textView_->setText(textView_->text() + emoji);
  toSetHeightBySelf();
}

void ChatInputToolbar::deleteBackward() {
  std::string text = textView_->text();
  // Removes the whole last character as lastCharacterLength measures it, so an emoji of several
  // bytes goes in one step.
  text.erase(text.size() - EmojiConverter::lastCharacterLength(text));
  textView_->setText(std::move(text));
  toSetHeightBySelf();
}

void ChatInputToolbar::sendText() {
  const std::string text = textView_->text();
  // The text is copied before the view is cleared, and the bar shrinks back before the delegate is
  // told.
  textView_->setText({});
  toSetHeightBySelf();
  if (auto delegate = delegate_.lock()) delegate->inputDidSendText(text);
}

void ChatInputToolbar::sendEmotion(const Emotion& emotion) {
  // Without an extension function, the emotion is sent with an empty object as its extension.
  const kit::Value extension = emotionExtension_ ? emotionExtension_(emotion) : kit::Value::object();
  if (auto delegate = delegate_.lock()) delegate->inputDidSendEmotion(emotion.name, extension);
}

bool ChatInputToolbar::textView(kit::TextView& textView, kit::TextRange range, const std::string& text) {
  (void)range;
  // The return key sends the text. Returning false keeps the newline out of the text view.
  if (text == "\n") {
    sendText();
    return false;
  }
  // The "@" is inserted by hand and the keyboard is dismissed before the delegate is asked for a
  // mention.
  if (asksForMention_ && text == "@") {
    textView.setText(textView.text() + text);
    toSetHeightBySelf();
    textView.resignFirstResponder();
    if (auto delegate = delegate_.lock()) delegate->inputDidAskForMention();
    return false;
  }
  return true;
}

void ChatInputToolbar::textViewDidChange(kit::TextView& textView) {
  // The text is fitted to its width with no height limit, then clamped: a fitted 20 becomes 38,
  // and a fitted 200 becomes 144 with the wider options.
  const double fitted = textView.sizeThatFits({textView.bounds().width(), 0}).height;
  const double height = std::clamp(fitted, options_.minTextHeight, options_.maxTextHeight);
  if (height != textHeight_) {
    textHeight_ = height;
    layoutBar();
    // The bar moves only when the clamped height changed, keeping the room of an open panel or
    // else the keyboard's.
    placeBar(panel_ == Panel::none ? keyboardRoom_ : options_.panelHeight);
  }
  // Text is written at the end: keep the last line in view once the input stops growing.
  textView.layoutIfNeeded();
  // Scrolls by however much the text overflows: fitted 180 in a height of 144 scrolls 36. Text
  // that fits scrolls 0.
  textView.setContentOffset({0, std::max(0.0, fitted - height)});
}

void ChatInputToolbar::textViewDidBeginEditing(kit::TextView& textView) {
  (void)textView;
  // Typing takes the place of an open panel.
  if (panel_ != Panel::none) showPanel(Panel::none);
}

// The record overlay is handed the toolbar's new superview each time it moves.
void ChatInputToolbar::didMoveToSuperview() { recordOverlay_->setHost(superview()); }

}  // namespace services
