#include "home/notices/NoticeRow.h"

#include <cstdlib>

#include "core/helpers/FuncPublic.h"
#include "home/notices/NoticeModel.h"
#include "kit/gfx/Font.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kTitleColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kUnreadColor = kit::Color::rgb(78, 172, 220);
constexpr int kNoticeTitleFontSize = 15;

}  // namespace

NoticeRow::Layout NoticeRow::layout(const NoticeModel& notice, double width) {
  const double titleHeight = wrappedTextHeight(notice.title(), kit::Font::system(kNoticeTitleFontSize), width - 80);
  const double footerTop = 35 + titleHeight + 10;
  return {width, {60, 35, width - 80, titleHeight}, footerTop, footerTop + 30};
}

std::size_t NoticeRow::revision(const NoticeModel& notice) { return RowRevision().add(notice.title()).value(); }

std::shared_ptr<kit::View> NoticeRow::build(const NoticeModel& notice, const Layout& layout, const std::string& today) {
  using kit::TextAlignment;
  const double w = layout.width;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, w, layout.height});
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
  FuncPublic::createLabel(row, notice.title(), layout.title, kNoticeTitleFontSize, false, TextAlignment::left, 0, 0,
                          kTitleColor);

  const double y = layout.footerTop;
  FuncPublic::createLabel(row, "发表时间：" + FuncPublic::strToDate(addTime, "HH:mm"), {60, y, w, 20}, 13, false,
                          TextAlignment::left, 1, 0, kit::Color::grayColor());
  const bool read = std::atoi(notice.is_read().c_str()) > 0;
  FuncPublic::createImageView(row, read ? "icon_read" : "icon_read_a", {w - 62, y + 4, 17, 12});
  FuncPublic::createLabel(row, read ? "已读" : "未读", {w - 115, y, 100, 20}, 13, false, TextAlignment::right, 1, 0,
                          read ? kit::Color::lightGrayColor() : kUnreadColor);
  FuncPublic::createImageView(row, "line", {25, 48, 1, y - 18});
  FuncPublic::createImageView(row, "line", {60, y + 29, w - 80, 1});
  return row;
}
