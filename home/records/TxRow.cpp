#include "home/records/TxRow.h"

#include <cstdlib>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kOpenColor = kit::Color::rgb(232, 101, 101);
constexpr int kHandled = 2;

}  // namespace

std::shared_ptr<kit::View> TxRow::build(const kit::Value& reminder, double width, int row,
                                        std::function<void(int row)> onDelete) {
  using kit::TextAlignment;
  const double w = width;
  const double c = w - 30;
  const double y0 = row == 0 ? 18 : 8;
  auto container = std::make_shared<kit::View>(kit::Rect{0, 0, w, 0});
  auto card = std::make_shared<kit::View>(kit::Rect{15, y0, c, 0});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(8);
  container->addSubview(card);
  const auto grey = kit::Color::lightGrayColor();

  FuncPublic::createLabel(card, FuncPublic::strToDate(reminder.value("add_time", kit::Value()), ""), {10, 8, 100, 16},
                          13, false, TextAlignment::left, 1, 0, grey);
  const bool handled = std::atoi(FuncPublic::objTostr(reminder.value("state", kit::Value())).c_str()) == kHandled;
  FuncPublic::createLabel(card, handled ? "已处理" : "未处理", {0, 8, c - 10, 16}, 13, false, TextAlignment::right, 1,
                          0, handled ? grey : kOpenColor);
  if (handled) {
    FuncPublic::createImageView(card, "ok_icon", {c - 123, 10, 12, 12});
    FuncPublic::createLabel(card, reminder.value("confirm_acc_name", kit::Value()), {c - 108, 8, 58, 16}, 13, false,
                            TextAlignment::left, 1, 0, grey);
  }
  auto text = FuncPublic::createLabel(card, reminder.value("content", kit::Value()), {10, 33, c - 20, 0}, 14, false,
                                      TextAlignment::left, 0, 0, kTextColor);
  const double t = text->sizeThatFits({c - 20, 0}).height;
  text->setFrame({10, 33, c - 20, t});

  const double k = t + 43;
  FuncPublic::createImageView(card, "tx_time", {15, k, 15, 15});
  FuncPublic::createLabel(card, FuncPublic::strToDate(reminder.value("remind_time", kit::Value()), "HH:mm"),
                          {33, k, w - 45, 16}, 13, false, TextAlignment::left, 1, 0, grey);
  FuncPublic::createButton(
      card, "删除", "blue_del", FuncPublic::ButtonKind::imageBesideTitle, {75, k, 50, 16},
      [onDelete = std::move(onDelete), row](kit::Control&) {
        if (onDelete) onDelete(row);
      },
      row, grey, 13);
  card->setFrame({15, y0, c, k + 25});
  container->setFrame({0, 0, w, k + 25 + y0 + 10});
  return container;
}
