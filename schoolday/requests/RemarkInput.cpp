/*
 * Builds the shared remark box on a parent view and keeps its text view and counter label.
 * updateCount and check measure the text the same way, so the counter turns red exactly when check
 * would refuse the remark for length.
 */
#include "schoolday/requests/RemarkInput.h"

#include <string>

#include "core/helpers/FuncPublic.h"
#include "core/text/Utf8Text.h"
#include "kit/foundation/Device.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "schoolday/requests/RequestForm.h"
#include "widgets/XMTextView.h"

namespace {

// For 37 characters this gives "37/200".
std::string countText(std::size_t length) { return std::to_string(length) + "/" + std::to_string(RemarkInput::limit); }

}  // namespace

RemarkInput::RemarkInput(const std::shared_ptr<kit::View>& parent, const std::string& placeholder,
                         std::weak_ptr<kit::TextViewDelegate> delegate) {
  const double width = kit::Device::screenWidth();
  const kit::Rect box{15, 15, width - 30, 100};
  // The box spans y 15 to 115 and the counter 90 to 110 inside it, so the text view gets 90 - 15 =
  // 75 of height.
  const kit::Rect counter{width - 115, 90, 90, 20};
  auto background = std::make_shared<kit::ImageView>(box);
  background->setImage(request_form::stretched("input_txt"));
  parent->addSubview(background);

  // The text stops above the counter, which sits inside the box: a long remark scrolls there
  // instead of running under the count.
  tvContent_ = std::make_shared<XMTextView>(kit::Rect{box.x(), box.y(), box.width(), counter.y() - box.y()});
  tvContent_->setFont(kit::Font::system(13));
  tvContent_->setBackgroundColor(kit::Color::clearColor());
  tvContent_->setPlaceholder(placeholder);
  tvContent_->setDelegate(std::move(delegate));
  parent->addSubview(tvContent_);

  // Shows 0/200 until the first updateCount.
  wordCount_ = FuncPublic::createLabel(parent, countText(0), counter, 13, false, kit::TextAlignment::right, 1, 0,
                                       kit::Color::lightGrayColor());
}

std::string RemarkInput::text() const { return tvContent_->text(); }

void RemarkInput::updateCount() {
  const std::size_t length = Utf8Text::length(text());
  wordCount_->setText(countText(length));
  // 200 characters stay gray; 201 turn the counter red.
  wordCount_->setTextColor(length > static_cast<std::size_t>(limit) ? kit::Color::redColor()
                                                                    : kit::Color::lightGrayColor());
}

FormCheck RemarkInput::check() const {
  // An empty remark is refused before its length is looked at.
  if (FuncPublic::isEmpty(text())) return formRefusal("请输入备注");
  if (Utf8Text::length(text()) > static_cast<std::size_t>(limit)) return formRefusal("备注内容超过限定字数");
  return {};
}
