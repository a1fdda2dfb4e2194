#include "home/records/TxRow.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kOpenColor = kit::Color::rgb(232, 101, 101);
constexpr int kReminderFontSize = 14;

}  // namespace

TxRow::Layout TxRow::layout(const Reminder& reminder, double width, bool firstRow) {
  const double cardTop = firstRow ? 18 : 8;
  const double textHeight = wrappedTextHeight(reminder.content, kit::Font::system(kReminderFontSize), width - 50);
  return {width, cardTop, textHeight, textHeight + 43 + 25 + cardTop + 10};
}

std::shared_ptr<kit::View> TxRow::build(const Reminder& reminder, const Layout& layout, int row,
                                        std::function<void(int row)> onDelete) {
  using kit::TextAlignment;
  const double w = layout.width;
  const double c = w - 30;
  const double y0 = layout.cardTop;
  const double t = layout.textHeight;
  const double k = t + 43;
  auto container = std::make_shared<kit::View>(kit::Rect{0, 0, w, layout.height});
  auto card = std::make_shared<kit::View>(kit::Rect{15, y0, c, k + 25});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(8);
  container->addSubview(card);
  const auto grey = kit::Color::lightGrayColor();

  FuncPublic::createLabel(card, FuncPublic::strToDate(reminder.add_time, ""), {10, 8, 100, 16}, 13, false,
                          TextAlignment::left, 1, 0, grey);
  const bool handled = reminder.handled();
  FuncPublic::createLabel(card, handled ? "已处理" : "未处理", {0, 8, c - 10, 16}, 13, false, TextAlignment::right, 1,
                          0, handled ? grey : kOpenColor);
  if (handled) {
    FuncPublic::createImageView(card, "ok_icon", {c - 123, 10, 12, 12});
    FuncPublic::createLabel(card, reminder.confirm_acc_name, {c - 108, 8, 58, 16}, 13, false, TextAlignment::left, 1, 0,
                            grey);
  }
  FuncPublic::createLabel(card, reminder.content, {10, 33, c - 20, t}, kReminderFontSize, false, TextAlignment::left, 0,
                          0, kTextColor);

  FuncPublic::createImageView(card, "tx_time", {15, k, 15, 15});
  FuncPublic::createLabel(card, FuncPublic::strToDate(reminder.remind_time, "HH:mm"), {33, k, w - 45, 16}, 13, false,
                          TextAlignment::left, 1, 0, grey);
  FuncPublic::createButton(
      card, "删除", "blue_del", FuncPublic::ButtonKind::imageBesideTitle, {75, k, 50, 16},
      [onDelete = std::move(onDelete), row](kit::Control&) {
        if (onDelete) onDelete(row);
      },
      row, grey, 13);
  return container;
}
