#include "home/notices/PushRow.h"

#include <string>

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "services/chatkit/EmojiConverter.h"

namespace {

constexpr kit::Color kTitleColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kTextColor = kit::Color::rgb(162, 162, 162);
constexpr kit::Color kLinkColor = kit::Color::rgb(78, 157, 254);
constexpr kit::Color kTimeBackground = kit::Color::rgb(221, 221, 221);
constexpr double kTimeHeight = 26;

// A 15-point label at (20, y) as tall as its text needs within `width`.
double addText(const std::shared_ptr<kit::View>& bubble, const std::string& text, double y, double width,
               kit::Color color) {
  auto label =
      FuncPublic::createLabel(bubble, text, {20, y, width, 0}, 15, false, kit::TextAlignment::left, 0, 0, color);
  const double height = label->sizeThatFits({width, 0}).height;
  label->setFrame({20, y, width, height});
  return height;
}

}  // namespace

std::shared_ptr<kit::View> PushRow::build(const PushMessage& push, double width, const std::string& avatar,
                                          bool isLast) {
  const services::Message& message = push.message;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
  const double seconds = static_cast<double>(message.timestamp) / 1000;
  auto time = FuncPublic::createLabel(row, kit::DateFormatter("yyyy年MM月dd日 HH:mm").stringFromDate(seconds),
                                      {(width - 140) / 2, 15, 140, kTimeHeight}, 11, false, kit::TextAlignment::center,
                                      1, 0, kit::Color::whiteColor());
  time->setBackgroundColor(kTimeBackground);
  time->setCornerRadius(3);
  const double top = kTimeHeight + 25;
  auto picture = FuncPublic::createImageView(row, avatar, {15, top, 40, 40});
  picture->setCornerRadius(5);

  const double bubbleWidth = width - 110;
  auto bubble = std::make_shared<kit::ImageView>(kit::Rect{65, top, bubbleWidth, 0});
  if (const auto image = kit::Image::named("chat_msg_receiver")) bubble->setImage(image->stretchable(20, 30));
  bubble->setUserInteractionEnabled(false);
  row->addSubview(bubble);

  const double w = bubbleWidth - 30;
  const std::string title = push.extension ? push.extension->title : "";
  const std::string text = services::EmojiConverter::codesToEmoji(message.content.text);
  double h = 0;
  if (FuncPublic::isEmpty(title)) {
    h = addText(bubble, text, 10, w, kTitleColor) + 15;
  } else {
    const double lineY = addText(bubble, title, 10, w, kTitleColor) + 18;
    FuncPublic::createImageView(bubble, "line", {20, lineY, w, 1});
    h = lineY + 8 + addText(bubble, text, lineY + 8, w, kTextColor) + 5;
  }
  if (push.code() > kLastPlainCode) {
    FuncPublic::createImageView(bubble, "line", {20, h + 3, w, 1});
    FuncPublic::createLabel(bubble, "查看详情", {20, h + 11, 100, 20}, 15, false, kit::TextAlignment::left, 1, 0,
                            kLinkColor);
    h += 36;
  }
  bubble->setFrame({65, top, bubbleWidth, h + 5});
  row->setFrame({0, 0, width, top + h + 5 + (isLast ? 20 : 0)});
  return row;
}
