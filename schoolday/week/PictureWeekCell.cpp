/*
 * Lays out the single row of a picture week. height and show both read the week's first entry
 * through SchoolWeekApi::pictureWeek and measure it with layoutOf, so the row height and the
 * frames agree. Thumbnails go in a ThumbnailGrid on the card, and a tap opens SchedulePhotos at
 * that picture while the screen still exists.
 */
#include "schoolday/week/PictureWeekCell.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "schoolday/week/PictureWeek.h"
#include "schoolday/week/SchedulePhotos.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "schoolday/week/WeekRows.h"
#include "schoolday/week/WeekSchedule.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kRemarkColor = kit::Color::rgb(88, 88, 88);
constexpr double kRemarkFontSize = 15;
constexpr double kCardTop = 40;

// Where the card's parts go at a width: the remark measured, the pictures two or one to a line
// when there are as few, else three.
struct PictureWeekLayout {
  double remarkHeight = 0;
  std::size_t perRow = 3;
  double side = 0;
  double cardHeight = 0;
};

PictureWeekLayout layoutOf(const PictureWeek& week, double width) {
  PictureWeekLayout layout;
  layout.remarkHeight = wrappedTextHeight(week.remark, kit::Font::system(kRemarkFontSize), width - 50);
  const std::size_t count = week.pictures.size();
  // One picture gives one per line and two give two; none, or three and more, give three.
  layout.perRow = count > 0 && count <= 2 ? count : 3;
  const auto perRow = static_cast<double>(layout.perRow);
  // At width 375 with three per line: (375 - 50 - 10) / 3 = 105 per side.
  layout.side = (width - 50 - 5 * (perRow - 1)) / perRow;
  const double rows = std::ceil(static_cast<double>(count) / perRow);
  // Five pictures at that size take ceil(5 / 3) = 2 lines, so the card is 25 + remark + 2 × 110;
  // with none it is 25 + remark.
  layout.cardHeight = 25 + layout.remarkHeight + rows * (layout.side + 5);
  return layout;
}

}  // namespace

PictureWeekCell::PictureWeekCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)),
      card_(std::make_shared<kit::View>(kit::Rect{})),
      pictures_(card_) {
  setBackgroundColor(kit::Color::clearColor());
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  monDay_ =
      FuncPublic::createLabel(content, "", {}, 15, false, kit::TextAlignment::center, 1, 0, kit::Color::grayColor());
  WeekRows::styleCard(*card_);
  content->addSubview(card_);
  remark_ =
      FuncPublic::createLabel(card_, "", {}, kRemarkFontSize, false, kit::TextAlignment::left, 0, 0, kRemarkColor);
}

double PictureWeekCell::height(const WeekSchedule& week, double width) {
  // Calls front() on the week's rows, so the week must have at least one; the extra 50 is the
  // card's 40 top plus 10 below.
  return layoutOf(SchoolWeekApi::pictureWeek(week.rows().front()), width).cardHeight + 50;
}

void PictureWeekCell::show(const WeekSchedule& week, double width, const std::string& thumbnailSuffix,
                           std::weak_ptr<kit::ViewController> screen) {
  const PictureWeek pictures = SchoolWeekApi::pictureWeek(week.rows().front());
  const PictureWeekLayout layout = layoutOf(pictures, width);
  monDay_->setText(FuncPublic::objTostr(week.monDay()));
  monDay_->setFrame({0, 10, width, 20});
  card_->setFrame({10, kCardTop, width - 20, layout.cardHeight});
  remark_->setText(FuncPublic::objTostr(pictures.remark));
  remark_->setFrame({15, 10, width - 50, layout.remarkHeight});
  const double top = 10 + layout.remarkHeight + 5;
  const auto perRow = layout.perRow;
  const double side = layout.side;
  pictures_.show(
      pictures.pictures, thumbnailSuffix,
      [&](std::size_t i) {
        return kit::Rect{15 + static_cast<double>(i % perRow) * (side + 5),
                         top + static_cast<double>(i / perRow) * (side + 5), side, side};
      },
      [screen = std::move(screen), paths = pictures.pictures](std::size_t index) {
        if (auto shown = screen.lock()) SchedulePhotos::show(shown, paths, index);
      });
}
