/*
 * Builds the month calendar view: a white header with the seven weekday labels, and below it the
 * grid. The grid starts with zero height until whatever drives its data source fills it.
 */
#include "schoolday/calendar/NimCalendarView.h"

#include <array>

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/ui/Label.h"
#include "schoolday/calendar/NimCalendarGridView.h"

namespace {

constexpr std::array<const char*, 7> kWeekdayNames{"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
constexpr kit::Color kHeaderTextColor = kit::Color::rgb(88, 88, 88);

}  // namespace

NimCalendarView::NimCalendarView(kit::Rect frame) : kit::View(frame) {
  addWeekdayHeader();
  // No rows until the first build.
  gridView_ = std::make_shared<NimCalendarGridView>(kit::Rect{0, headerHeight, frame.width(), 0});
  addSubview(gridView_);
}

void NimCalendarView::addWeekdayHeader() {
  const double width = kit::Device::screenWidth();
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, headerHeight});
  header->setBackgroundColor(kit::Color::whiteColor());
  addSubview(header);
  // The header divides the screen width, not the view's frame, into seven equal columns; on a
  // 375-point screen each one is about 53.6 points wide.
  const double columnWidth = width / static_cast<double>(kWeekdayNames.size());
  for (std::size_t column = 0; column < kWeekdayNames.size(); ++column) {
    // Column i shows kWeekdayNames[i], so the header starts at 周日 on the left.
    FuncPublic::createLabel(header, kWeekdayNames[column],
                            {static_cast<double>(column) * columnWidth, 0, columnWidth, headerHeight}, 13, false,
                            kit::TextAlignment::center, 1, 0, kHeaderTextColor);
  }
}
