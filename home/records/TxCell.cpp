/*
 * Lays out one reminder card from a TxRow layout. The date and state sit at the top, the handler's
 * mark and name show only once the reminder is handled, and the wrapped text comes next. The
 * clock, the time of day and the delete button share the bottom line.
 */
#include "home/records/TxCell.h"

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

using kit::TextAlignment;

constexpr kit::Color kReminderTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kReminderOpenColor = kit::Color::rgb(232, 101, 101);
constexpr kit::Color kReminderGrey = kit::Color::lightGrayColor();

}  // namespace

TxCell::TxCell() : card_(std::make_shared<kit::View>(kit::Rect{})) {
  card_->setBackgroundColor(kit::Color::whiteColor());
  card_->setCornerRadius(8);
  contentView()->addSubview(card_);
  date_ = FuncPublic::createLabel(card_, "", {10, 8, 100, 16}, 13, false, TextAlignment::left, 1, 0, kReminderGrey);
  state_ = FuncPublic::createLabel(card_, "", {}, 13, false, TextAlignment::right, 1, 0, kReminderGrey);
  handledMark_ = FuncPublic::createImageView(card_, "ok_icon", {});
  handler_ = FuncPublic::createLabel(card_, "", {}, 13, false, TextAlignment::left, 1, 0, kReminderGrey);
  content_ = FuncPublic::createLabel(card_, "", {}, TxRow::reminderFontSize, false, TextAlignment::left, 0, 0,
                                     kReminderTextColor);
  clock_ = FuncPublic::createImageView(card_, "tx_time", {});
  time_ = FuncPublic::createLabel(card_, "", {}, 13, false, TextAlignment::left, 1, 0, kReminderGrey);
  delete_ = addDeleteButton(card_, "删除", kReminderGrey);
}

void TxCell::show(const Reminder& reminder, const TxRow::Layout& layout) {
  const double w = layout.width;
  // c is the card width, 15 in from each side; k is the top of the bottom line, 43 below the text
  // height.
  const double c = w - 30;
  const double t = layout.textHeight;
  const double k = t + 43;
  // Example at width 375 with text 40: card {15, cardTop, 345, 108}, the text at y 33, and the
  // bottom line at y 83. TxRow's height adds cardTop above the card and 10 below it.
  card_->setFrame({15, layout.cardTop, c, k + 25});
  date_->setText(FuncPublic::objTostr(FuncPublic::strToDate(reminder.add_time, "")));

  const bool handled = reminder.handled();
  state_->setText(handled ? "已处理" : "未处理");
  state_->setTextColor(handled ? kReminderGrey : kReminderOpenColor);
  state_->setFrame({0, 8, c - 10, 16});
  // Both are hidden for open reminders, yet their text and frames are still set, so a reused cell
  // stays consistent.
  handledMark_->setHidden(!handled);
  handler_->setHidden(!handled);
  handledMark_->setFrame({c - 123, 10, 12, 12});
  handler_->setText(FuncPublic::objTostr(reminder.confirm_acc_name));
  handler_->setFrame({c - 108, 8, 58, 16});

  content_->setText(FuncPublic::objTostr(reminder.content));
  content_->setFrame({10, 33, c - 20, t});
  clock_->setFrame({15, k, 15, 15});
  time_->setText(FuncPublic::objTostr(FuncPublic::strToDate(reminder.remind_time, "HH:mm")));
  time_->setFrame({33, k, w - 45, 16});
  // The button lies over the time label's span, starting 75 in.
  delete_->setFrame({75, k, 50, 16});
}
