/*
 * Builds the views of a push message row once, then fills them for each message in show. These are
 * a centred time chip, the channel avatar, and a stretched chat bubble holding an optional title
 * and its rule, the message text, and an optional detail link with its rule. Frames inside the
 * bubble come from the PushRow layout, so the cell measures nothing itself. The title parts are
 * hidden when the layout has no title, and the detail parts when it opens no screen.
 */
#include "home/notices/PushCell.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

constexpr kit::Color kPushTitleColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kPushTextColor = kit::Color::rgb(162, 162, 162);
constexpr kit::Color kPushLinkColor = kit::Color::rgb(78, 157, 254);
constexpr kit::Color kPushTimeBackground = kit::Color::rgb(221, 221, 221);
// Both the constructor and show use this width, and show centres the chip with it.
constexpr double kPushTimeWidth = 140;

// A 15-point label that wraps to as many lines as it needs, placed by the layout.
std::shared_ptr<kit::Label> addText(const std::shared_ptr<kit::View>& bubble) {
  return FuncPublic::createLabel(bubble, "", {}, 15, false, kit::TextAlignment::left, 0, 0, kPushTitleColor);
}

}  // namespace

PushCell::PushCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(kit::Color::clearColor());
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  time_ = FuncPublic::createLabel(content, "", {0, 15, kPushTimeWidth, 26}, 11, false, kit::TextAlignment::center, 1, 0,
                                  kit::Color::whiteColor());
  time_->setBackgroundColor(kPushTimeBackground);
  time_->setCornerRadius(3);
  avatar_ = FuncPublic::createImageView(content, "", {15, 51, 40, 40});
  avatar_->setCornerRadius(5);

  // The bubble is the parent of the labels and rules below, so their layout frames are relative to
  // the bubble.
  bubble_ = std::make_shared<kit::ImageView>(kit::Rect{});
  // If the asset is missing, the bubble has no image; the stretchable copy lets the bubble take
  // whatever size the layout gives it.
  if (const auto image = kit::Image::named("chat_msg_receiver")) bubble_->setImage(image->stretchable(20, 30));
  // Touches pass through the bubble to the cell, whose selection PushListVC handles.
  bubble_->setUserInteractionEnabled(false);
  content->addSubview(bubble_);
  title_ = addText(bubble_);
  titleLine_ = FuncPublic::createImageView(bubble_, "line", {});
  text_ = addText(bubble_);
  detailLine_ = FuncPublic::createImageView(bubble_, "line", {});
  detail_ = FuncPublic::createLabel(bubble_, "查看详情", {}, 15, false, kit::TextAlignment::left, 1, 0, kPushLinkColor);
}

void PushCell::show(const PushMessage& push, const PushRow::Layout& layout, const std::string& avatar) {
  // The timestamp is in milliseconds, so 1500 becomes 1.5 seconds for the formatter.
  const double seconds = static_cast<double>(push.message.timestamp) / 1000;
  time_->setText(kit::DateFormatter("yyyy年MM月dd日 HH:mm").stringFromDate(seconds));
  // At a width of 320, the chip spans from 90 to 230.
  time_->setFrame({(layout.width - kPushTimeWidth) / 2, 15, kPushTimeWidth, 26});
  avatar_->setImage(kit::Image::named(avatar));
  bubble_->setFrame(layout.bubble);

  const bool titled = !layout.title.empty();
  title_->setHidden(!titled);
  titleLine_->setHidden(!titled);
  if (titled) {
    title_->setText(FuncPublic::objTostr(layout.title));
    title_->setFrame(layout.titleFrame);
    // The rule is as wide as the title frame and sits at the layout's titleLineY.
    titleLine_->setFrame({20, layout.titleLineY, layout.titleFrame.size.width, 1});
  }
  text_->setText(FuncPublic::objTostr(layout.text));
  // Without a title, the text takes the darker title color; under a title it turns a lighter gray.
  text_->setTextColor(titled ? kPushTextColor : kPushTitleColor);
  text_->setFrame(layout.textFrame);

  detailLine_->setHidden(!layout.opensScreen);
  detail_->setHidden(!layout.opensScreen);
  if (layout.opensScreen) {
    // Both sit at the bubble's 20-point inset, the rule 3 points and the link 11 points below the
    // layout's detailTop.
    detailLine_->setFrame({20, layout.detailTop + 3, layout.textFrame.size.width, 1});
    detail_->setFrame({20, layout.detailTop + 11, 100, 20});
  }
}
