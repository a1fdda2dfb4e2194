/*
 * Builds the views of a notice row once in the constructor, then fills and places them for each
 * notice in show. The date badge holds the day and month labels, and the pin tag, publisher,
 * wrapped title, post time, read mark and read state sit beside it over a timeline and a footer
 * line. Frames that depend on the title come from the NoticeRow layout passed in, so the cell
 * measures nothing itself. Every other frame is a fixed offset from the layout's width.
 */
#include "home/notices/NoticeCell.h"

#include <cstdlib>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "home/notices/NoticeModel.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

using kit::TextAlignment;

constexpr kit::Color kNoticeTitleColor = kit::Color::rgb(88, 88, 88);
// Also the text color of the unread state; show switches a read row's state to light gray.
constexpr kit::Color kNoticeUnreadColor = kit::Color::rgb(78, 172, 220);

}  // namespace

NoticeCell::NoticeCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(kit::Color::clearColor());
  const auto& row = contentView();
  row->setBackgroundColor(kit::Color::clearColor());
  // The badge is the parent of the day and month labels, so their frames are relative to its 30 by
  // 38 box.
  badge_ = FuncPublic::createImageView(row, "", {10, 10, 30, 38});
  day_ = FuncPublic::createLabel(badge_, "", {0, 3, 30, 20}, 18, true, TextAlignment::center, 1, 0,
                                 kit::Color::whiteColor());
  month_ = FuncPublic::createLabel(badge_, "", {0, 18, 30, 20}, 9, false, TextAlignment::center, 1, 0,
                                   kit::Color::whiteColor());
  // The pin tag and the views after it start with empty frames, because show places them for each
  // notice from the row width and the title height.
  top_ = FuncPublic::createLabel(row, "置顶", {}, 13, false, TextAlignment::right, 1, 0, kit::Color::redColor());
  publisher_ = FuncPublic::createLabel(row, "", {}, 13, false, TextAlignment::left, 1, 0, kit::Color::grayColor());
  // Zero lines lets the title wrap, at the same font size NoticeRow measures it with.
  title_ = FuncPublic::createLabel(row, "", {}, NoticeRow::titleFontSize, false, TextAlignment::left, 0, 0,
                                   kNoticeTitleColor);
  time_ = FuncPublic::createLabel(row, "", {}, 13, false, TextAlignment::left, 1, 0, kit::Color::grayColor());
  readMark_ = FuncPublic::createImageView(row, "", {});
  readState_ = FuncPublic::createLabel(row, "", {}, 13, false, TextAlignment::right, 1, 0, kNoticeUnreadColor);
  timeline_ = FuncPublic::createImageView(row, "line", {});
  footerLine_ = FuncPublic::createImageView(row, "line", {});
}

void NoticeCell::show(const NoticeModel& notice, const NoticeRow::Layout& layout, const std::string& today) {
  const double w = layout.width;
  const std::string addTime = notice.add_time();
  // A notice counts as today's when add_time begins with the "yyyy-MM-dd" today string, and rfind
  // at position 0 tests only that prefix. The emptiness check stops an empty today from matching
  // every notice.
  const bool ofToday = !today.empty() && addTime.rfind(today, 0) == 0;
  badge_->setImage(kit::Image::named(ofToday ? "n_date_b" : "n_date_a"));
  day_->setText(FuncPublic::objTostr(FuncPublic::strToDate(addTime, "dd")));
  month_->setText(FuncPublic::objTostr(FuncPublic::strToDate(addTime, "MM月")));
  // Only an is_top of exactly 1 shows the pin tag.
  top_->setHidden(notice.is_top() != 1);
  top_->setFrame({w - 115, 10, 100, 18});
  publisher_->setText("发布者：" + notice.adder_user());
  publisher_->setFrame({60, 10, w - 80, 18});
  title_->setText(FuncPublic::objTostr(notice.title()));
  title_->setFrame(layout.title);

  const double y = layout.footerTop;
  time_->setText("发表时间：" + FuncPublic::strToDate(addTime, "HH:mm"));
  time_->setFrame({60, y, w, 20});
  // atoi gives 0 for an empty or non-numeric is_read, so such a notice shows as unread; any
  // positive number counts as read.
  const bool read = std::atoi(notice.is_read().c_str()) > 0;
  readMark_->setImage(kit::Image::named(read ? "icon_read" : "icon_read_a"));
  readMark_->setFrame({w - 62, y + 4, 17, 12});
  readState_->setText(read ? "已读" : "未读");
  readState_->setTextColor(read ? kit::Color::lightGrayColor() : kNoticeUnreadColor);
  readState_->setFrame({w - 115, y, 100, 20});
  // The timeline starts under the badge at 48 and is y - 18 tall, so it ends at footerTop + 30,
  // the row's height. For a 20-point title, footerTop is 65 and the line runs from 48 to 95.
  timeline_->setFrame({25, 48, 1, y - 18});
  // The 1-point rule sits at footerTop + 29, the last point of a row that is footerTop + 30 tall.
  footerLine_->setFrame({60, y + 29, w - 80, 1});
}
