#include "home/records/MailboxRow.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kReplyHeadingColor = kit::Color::rgb(78, 157, 254);

// A label as tall as its text needs at its width.
std::shared_ptr<kit::Label> fittedLabel(const std::shared_ptr<kit::View>& parent, const kit::Value& text, double x,
                                        double y, double width, int fontSize, kit::Color color) {
  auto label =
      FuncPublic::createLabel(parent, text, {x, y, width, 0}, fontSize, false, kit::TextAlignment::left, 0, 0, color);
  label->setFrame({x, y, width, label->sizeThatFits({width, 0}).height});
  return label;
}

}  // namespace

std::shared_ptr<kit::View> MailboxRow::build(const kit::Value& letter, double width, int row, bool isLast,
                                             std::function<void(int row)> onDelete) {
  using kit::TextAlignment;
  const double d = width - 40;
  auto container = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
  auto card = std::make_shared<kit::View>(kit::Rect{20, 20, d, 0});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(5);
  container->addSubview(card);

  const double c =
      fittedLabel(card, letter.value("content", kit::Value()), 10, 10, d - 20, 15, kTextColor)->frame().size.height;
  FuncPublic::createLabel(card, FuncPublic::strToDate(letter.value("add_time", kit::Value()), ""), {10, c + 15, d, 20},
                          13, false, TextAlignment::left, 1, 0, kit::Color::lightGrayColor());
  FuncPublic::createButton(
      card, "", "blue_del", FuncPublic::ButtonKind::imageBesideTitle, {d - 40, c + 15, 40, 20},
      [onDelete = std::move(onDelete), row](kit::Control&) {
        if (onDelete) onDelete(row);
      },
      row, std::nullopt, 13);

  double y = c + 43;
  const kit::Value reply = letter.value("reply", kit::Value());
  if (!FuncPublic::isEmpty(reply)) {
    FuncPublic::createImageView(card, "list_line", {10, y, d - 20, 0.5});
    FuncPublic::createLabel(card, "园长回复", {10, y + 5, d - 20, 20}, 13, false, TextAlignment::left, 1, 0,
                            kReplyHeadingColor);
    const double r = fittedLabel(card, reply, 10, y + 30, d - 20, 13, kit::Color::grayColor())->frame().size.height;
    y = y + 30 + r + 10;
  }
  card->setFrame({20, 20, d, y});
  container->setFrame({0, 0, width, y + (isLast ? 40 : 20)});
  return container;
}
