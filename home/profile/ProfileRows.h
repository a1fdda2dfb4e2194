#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {
class ImageView;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class View;
}  // namespace kit

// The look of the profile editors' rows: a white row with a grey caption, a value ending before
// an arrow, and a line along the bottom.
namespace profile_rows {

// The profile screens' grey background.
inline constexpr kit::Color background = kit::Color::rgb(243, 243, 243);

// The screens' table: the whole view below the bar, grey, without lines or bounce, fed by `screen`.
// Added to `view`.
std::shared_ptr<kit::TableView> addFormTable(kit::View& view, const std::shared_ptr<kit::TableViewDataSource>& source,
                                             const std::shared_ptr<kit::TableViewDelegate>& delegate);

// 44 points on screens 320 points wide or less, 48 on wider ones; an avatar row 10 more.
double rowHeight(bool avatarRow = false);
// The 10-point gap above a section.
std::shared_ptr<kit::View> sectionHeader();

struct RowLook {
  std::string caption;
  std::string value;
  kit::Rect valueFrame;  // the value label's frame; see `valueEndingBeforeArrow`
  double valueFontSize = 13;
  bool arrow = true;
};

// A value label 200 wide ending `gap` points before the right edge of a row `height` high.
kit::Rect valueEndingBeforeArrow(double height, double gap = 27);
std::shared_ptr<kit::TableViewCell> makeRow(const RowLook& look, double height);
// The avatar square of an avatar row, right of the caption and left of the arrow.
kit::Rect avatarFrame(double height);

}  // namespace profile_rows
