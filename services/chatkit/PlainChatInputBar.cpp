/*
 * Lays out a text field beside a send button and sends the field's text to a weakly held delegate
 * when the button is tapped or return is pressed. make wires the field's delegate and the button's
 * target after construction, since both need the bar's shared_ptr. Both paths go through send,
 * which skips blank text and clears the field before telling the delegate.
 */
#include "services/chatkit/PlainChatInputBar.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/ui/Button.h"

namespace services {
namespace {

constexpr double margin = 6;
constexpr double buttonWidth = 56;

bool isBlank(const std::string& text) {
  // Only spaces, newlines and tabs count as blank, and an empty text is blank because all_of holds
  // on an empty range.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

}  // namespace

PlainChatInputBar::PlainChatInputBar(kit::Rect frame, std::weak_ptr<ChatInputDelegate> delegate)
    : kit::View(frame),
      delegate_(std::move(delegate)),
      textField_(std::make_shared<kit::TextField>()),
      sendButton_(std::make_shared<kit::Button>()) {
  setBackgroundColor(kit::Color::rgb(245, 245, 245));
  textField_->setBackgroundColor(kit::Color::whiteColor());
  textField_->setFont(kit::Font::system(15));
  textField_->setCornerRadius(5);
  textField_->setReturnKeyType(kit::ReturnKeyType::send);
  sendButton_->setTitle(sendTitle);
  sendButton_->setTitleColor(kit::Color::whiteColor());
  sendButton_->setFont(kit::Font::system(15));
  sendButton_->setBackgroundColor(kit::Color::rgb(78, 157, 254));
  sendButton_->setCornerRadius(5);
  addSubview(textField_);
  addSubview(sendButton_);
}

std::shared_ptr<PlainChatInputBar> PlainChatInputBar::make(kit::Rect frame, std::weak_ptr<ChatInputDelegate> delegate) {
  auto bar = std::make_shared<PlainChatInputBar>(frame, std::move(delegate));
  // Done after make_shared, because the field and button need the bar's own shared_ptr, which the
  // constructor does not have yet.
  bar->textField_->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(bar));
  bar->sendButton_->addTarget(bar, &PlainChatInputBar::send, kit::ControlEvent::touchUpInside);
  return bar;
}

void PlainChatInputBar::send() {
  // Copied before the field is emptied, so the delegate still gets the text.
  const auto text = textField_->text();
  if (isBlank(text)) return;
  // The field is emptied before the delegate is told, so the delegate sees an empty field.
  textField_->setText({});
  if (const auto delegate = delegate_.lock()) delegate->inputDidSendText(text);
}

bool PlainChatInputBar::becomeFirstResponder() { return textField_->becomeFirstResponder(); }

bool PlainChatInputBar::textFieldShouldReturn(kit::TextField&) {
  // The return key sends as the button does.
  send();
  return false;
}

void PlainChatInputBar::layoutSubviews() {
  const auto area = bounds();
  const double fieldHeight = area.height() - 2 * margin;
  // The field takes the width left after three margins and the button: at 320 wide, 320 - 18 - 56
  // = 246, and with the bar's 46 height both are 34 high.
  textField_->setFrame({margin, margin, area.width() - 3 * margin - buttonWidth, fieldHeight});
  sendButton_->setFrame({area.width() - margin - buttonWidth, margin, buttonWidth, fieldHeight});
}

}  // namespace services
