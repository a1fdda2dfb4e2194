/*
 * Lays out a compose sheet of recipients and an editable body, and turns its two buttons into
 * exactly one delegate result. A send disables the button, hands the edited message to the send
 * function and waits for its answer; while it waits, cancel is ignored. finish is the only path to
 * the delegate and runs at most once.
 */
#include "services/sms/SmsComposeViewController.h"

#include <utility>

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/ModalTopBar.h"
#include "kit/ui/TextView.h"

namespace services {
namespace {

constexpr double kRecipientsHeight = 44;
constexpr double kMargin = 15;
constexpr double kKeyboardAllowance = 216;  // the body stays above the on-screen keyboard

std::string joined(const std::vector<std::string>& recipients) {
  std::string text;
  // Recipients are separated by "、": {"a", "b"} gives "a、b", and no recipients give an empty
  // string.
  for (const auto& recipient : recipients) text += (text.empty() ? "" : "、") + recipient;
  return text;
}

}  // namespace

// An empty default, so a delegate that ignores results need not override it.
void MessageComposeDelegate::messageComposeDidFinish(kit::ViewController&, MessageComposeResult) {}

SmsComposeViewController::SmsComposeViewController(TextMessage message, std::weak_ptr<MessageComposeDelegate> delegate,
                                                   Send send)
    : message_(std::move(message)), delegate_(std::move(delegate)), send_(std::move(send)) {}

TextMessage SmsComposeViewController::message() const {
  TextMessage current = message_;
  // Before viewDidLoad there is no text view, and the body as given is returned.
  if (body_) current.body = body_->text();
  return current;
}

void SmsComposeViewController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(kit::Color::whiteColor());
  const double width = root->bounds().width();

  auto bar = std::make_shared<kit::ModalTopBar>(width, "新信息");
  bar->leftButton()->setTitle("取消");
  bar->leftButton()->setHidden(false);
  bar->leftButton()->addTarget(kit::bindWeak(this, &SmsComposeViewController::tapCancel),
                               kit::ControlEvent::touchUpInside);
  sendButton_ = bar->rightButton();
  sendButton_->setTitle("发送");
  sendButton_->setHidden(false);
  sendButton_->addTarget(kit::bindWeak(this, &SmsComposeViewController::tapSend), kit::ControlEvent::touchUpInside);
  root->addSubview(bar);

  auto recipients = std::make_shared<kit::Label>(
      kit::Rect{kMargin, kit::ModalTopBar::height, width - 2 * kMargin, kRecipientsHeight});
  recipients->setFont(kit::Font::system(15));
  recipients->setText("收件人：" + joined(message_.recipients));
  root->addSubview(recipients);
  auto rule = std::make_shared<kit::View>(
      kit::Rect{kMargin, kit::ModalTopBar::height + kRecipientsHeight - 0.5, width - kMargin, 0.5});
  rule->setBackgroundColor(kit::Color::rgb(200, 200, 200));
  root->addSubview(rule);

  // The body starts 8 below the recipients rule and stops kKeyboardAllowance short of the bottom;
  // on a root 600 high it ends at 384.
  const double bodyTop = kit::ModalTopBar::height + kRecipientsHeight + 8;
  body_ = std::make_shared<kit::TextView>(
      kit::Rect{kMargin, bodyTop, width - 2 * kMargin, root->bounds().height() - bodyTop - kKeyboardAllowance});
  body_->setFont(kit::Font::system(16));
  body_->setText(message_.body);
  root->addSubview(body_);
}

void SmsComposeViewController::tapCancel() {
  if (!sending_) finish(MessageComposeResult::cancelled);
}

void SmsComposeViewController::tapSend() {
  if (sending_ || finished_) return;
  sending_ = true;
  sendButton_->setEnabled(false);
  send_(message(), [weak = kit::weakSelf(this)](bool stored) {
    // The sheet may be gone by the time the store answers; then the result is dropped.
    const auto self = weak.lock();
    if (!self) return;
    self->sending_ = false;
    self->finish(stored ? MessageComposeResult::sent : MessageComposeResult::failed);
  });
}

void SmsComposeViewController::finish(MessageComposeResult result) {
  if (finished_) return;
  finished_ = true;
  // finished_ is set even when the delegate has gone, so a late answer cannot report a second
  // time.
  if (const auto delegate = delegate_.lock()) delegate->messageComposeDidFinish(*this, result);
}

}  // namespace services
