#include "home/notices/NoticeRow.h"

#include <cstdlib>

#include "core/helpers/FuncPublic.h"
#include "home/notices/NoticeModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kTitleColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kUnreadColor = kit::Color::rgb(78, 172, 220);

}  // namespace

std::shared_ptr<kit::View> NoticeRow::build(const NoticeModel& notice, double width, const std::string& today) {
  using kit::TextAlignment;
  const double w = width;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, w, 0});
  const std::string addTime = notice.add_time();

  const bool ofToday = !today.empty() && addTime.rfind(today, 0) == 0;
  auto badge = FuncPublic::createImageView(row, ofToday ? "n_date_b" : "n_date_a", {10, 10, 30, 38});
  FuncPublic::createLabel(badge, FuncPublic::strToDate(addTime, "dd"), {0, 3, 30, 20}, 18, true, TextAlignment::center,
                          1, 0, kit::Color::whiteColor());
  FuncPublic::createLabel(badge, FuncPublic::strToDate(addTime, "MM月"), {0, 18, 30, 20}, 9, false,
                          TextAlignment::center, 1, 0, kit::Color::whiteColor());
  if (notice.is_top() == 1) {
    FuncPublic::createLabel(row, "置顶", {w - 115, 10, 100, 18}, 13, false, TextAlignment::right, 1, 0,
                            kit::Color::redColor());
  }
  FuncPublic::createLabel(row, "发布者：" + notice.adder_user(), {60, 10, w - 80, 18}, 13, false, TextAlignment::left,
                          1, 0, kit::Color::grayColor());
  auto title = FuncPublic::createLabel(row, notice.title(), {60, 35, w - 80, 0}, 15, false, TextAlignment::left, 0, 0,
                                       kTitleColor);
  const double t = title->sizeThatFits({w - 80, 0}).height;
  title->setFrame({60, 35, w - 80, t});

  const double y = 35 + t + 10;
  FuncPublic::createLabel(row, "发表时间：" + FuncPublic::strToDate(addTime, "HH:mm"), {60, y, w, 20}, 13, false,
                          TextAlignment::left, 1, 0, kit::Color::grayColor());
  const bool read = std::atoi(notice.is_read().c_str()) > 0;
  FuncPublic::createImageView(row, read ? "icon_read" : "icon_read_a", {w - 62, y + 4, 17, 12});
  FuncPublic::createLabel(row, read ? "已读" : "未读", {w - 115, y, 100, 20}, 13, false, TextAlignment::right, 1, 0,
                          read ? kit::Color::lightGrayColor() : kUnreadColor);
  FuncPublic::createImageView(row, "line", {25, 48, 1, y - 18});
  FuncPublic::createImageView(row, "line", {60, y + 29, w - 80, 1});
  row->setFrame({0, 0, w, y + 30});
  return row;
}
