/*
 * Drives the letter form of the principal's mailbox: a text view, a live character counter and a
 * submit button. Each change recounts the text and turns the counter red past kMaxLength. Submit
 * refuses empty or over-long text, then posts the trimmed letter. On success it clears the view
 * and goes back; on failure the text stays.
 */
#include "home/records/MailboxAddVC.h"

#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/Utf8Text.h"
#include "home/FormKeyboard.h"
#include "home/HomeApi.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "widgets/XMTextView.h"

namespace {

constexpr kit::Color kBackgroundColor = kit::Color::rgb(243, 243, 243);

// A length of 37 shows "37/200".
std::string counterText(std::size_t length) {
  return std::to_string(length) + "/" + std::to_string(MailboxAddVC::kMaxLength);
}

}  // namespace

MailboxAddVC::MailboxAddVC() { setTitle("园长信箱"); }

void MailboxAddVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  hideKeyboardOnTap(view());
  showGrawView();
}

void MailboxAddVC::showGrawView() {
  const double w = kit::Device::screenWidth();
  view()->setBackgroundColor(kBackgroundColor);
  // The 160-point text view runs from y 20 to 180, so the counter at y 155 sits over its lower
  // edge and the button starts below it at 200.
  tvContent_ = std::make_shared<XMTextView>(kit::Rect{20, 20, w - 40, 160});
  tvContent_->setPlaceholder("家长可以跟园长提意见或问题");
  tvContent_->setCornerRadius(5);
  tvContent_->setFont(kit::Font::system(13));
  // Needed for textViewDidChange to fire on every edit.
  tvContent_->setDelegate(std::weak_ptr<kit::TextViewDelegate>(kit::sharedSelf(this)));
  view()->addSubview(tvContent_);
  wordCount_ = FuncPublic::createLabel(view(), counterText(0), {w - 120, 155, 90, 20}, 13, false,
                                       kit::TextAlignment::right, 1, 0, kit::Color::lightGrayColor());
  auto submit = FuncPublic::createButton(view(), "提交", "tx_red_btn", FuncPublic::ButtonKind::backgroundImage,
                                         {20, 200, w - 40, 40}, kit::sharedSelf(this), &MailboxAddVC::clickSubmit, 0,
                                         kit::Color::whiteColor(), 0);
  // The small bundle image keeps its rounded corners over the whole width.
  if (const auto image = kit::Image::named("tx_red_btn")) submit->setBackgroundImage(image->stretchable(10, 10));
}

void MailboxAddVC::textViewDidChange(kit::TextView&) {
  // Counted with Utf8Text::length, the same count clickSubmit uses, so a red counter such as
  // "201/200" means submit will refuse.
  const std::size_t length = Utf8Text::length(tvContent_->text());
  wordCount_->setText(counterText(length));
  wordCount_->setTextColor(length > kMaxLength ? kit::Color::redColor() : kit::Color::lightGrayColor());
}

void MailboxAddVC::clickSubmit() {
  view()->endEditing(true);
  const std::string text = tvContent_->text();
  // Emptiness is checked before length, so an empty letter gets the "enter" message.
  if (FuncPublic::isEmpty(text)) {
    kit::Toast::show("请输入意见内容");
    return;
  }
  if (Utf8Text::length(text) > kMaxLength) {
    kit::Toast::show("内容超过限定字数");
    return;
  }
  auto weak = kit::weakSelf(this);
  // The length is checked on the untrimmed text and the trimmed text is sent, so leading and
  // trailing spaces still count toward the 200.
  PmrRequest::postUrl(HomeApi::mailboxAddmail(std::string(Utf8Text::trimmed(text))), kit::sharedSelf(this),
                      [weak](const TrellHTTPResult& result) {
                        auto form = weak.lock();
                        // If the request fails or the form is gone, nothing is cleared.
                        if (!form || !PmrRequest::isOK(result, nullptr)) return;  // the form keeps its text
                        // Clears the text through the kit::TextView version of setText, named
                        // explicitly.
                        form->tvContent_->kit::TextView::setText({});
                        form->tvContent_->finishEditing();
                        if (auto navigation = form->navigationController()) navigation->popViewController(true);
                      });
}
