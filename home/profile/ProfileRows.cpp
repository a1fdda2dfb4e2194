/*
 * Builds the pieces of the profile editor forms: the table that fills the screen, the row heights,
 * a grey section gap, and white rows with a caption, a value, an optional arrow and a bottom line.
 * Every size comes from the screen's width or height at call time, so frames from these helpers
 * line up with one another. A screen takes its height from rowHeight and passes that same height
 * to makeRow, valueEndingBeforeArrow and avatarFrame.
 */
#include "home/profile/ProfileRows.h"

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

namespace profile_rows {

std::shared_ptr<kit::TableView> addFormTable(kit::View& view, const std::shared_ptr<kit::TableViewDataSource>& source,
                                             const std::shared_ptr<kit::TableViewDelegate>& delegate) {
  view.setBackgroundColor(background);
  auto table =
      std::make_shared<kit::TableView>(kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64});
  table->setBounces(false);
  table->setBackgroundColor(background);
  table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  // The table holds its source and delegate weakly, so the caller must keep them alive.
  table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(source));
  table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(delegate));
  view.addSubview(table);
  return table;
}
namespace {

constexpr kit::Color kProfileBackgroundColor = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kCaptionColor = kit::Color::rgb(88, 88, 88);

// A row's text at its own size, cut with "…" where it is too long: a form's values are read at
// one size, so unlike the factory's one-line labels they never shrink to fit.
void addRowText(kit::View& content, const std::string& text, kit::Rect frame, double fontSize,
                kit::TextAlignment alignment, kit::Color color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(kit::Font::system(fontSize));
  label->setText(text);
  label->setTextAlignment(alignment);
  label->setTextColor(color);
  content.addSubview(std::move(label));
}

}  // namespace

double rowHeight(bool avatarRow) {
  // For example, a 320-wide screen gives 44, or 54 for an avatar row; a 375-wide screen gives 48,
  // or 58.
  const double height = kit::Device::screenWidth() <= 320 ? 44 : 48;
  return avatarRow ? height + 10 : height;
}

std::shared_ptr<kit::View> sectionHeader() {
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Device::screenWidth(), 10});
  header->setBackgroundColor(kProfileBackgroundColor);
  return header;
}

kit::Rect valueEndingBeforeArrow(double height, double gap) {
  // x = width − gap − 200. On a 375-wide screen with the default gap of 27, the label runs from
  // 148 to 348, just left of the arrow at 353.
  return {kit::Device::screenWidth() - gap - 200, 0, 200, height};
}

// A square of height−10, inset 5 at top and bottom. On a 375-wide avatar row of 58 it is 48 square
// at x 297, ending at 345, left of the arrow.
kit::Rect avatarFrame(double height) { return {kit::Device::screenWidth() - height - 20, 5, height - 10, height - 10}; }

std::shared_ptr<kit::TableViewCell> makeRow(const RowLook& look, double height) {
  const double w = kit::Device::screenWidth();
  auto cell = std::make_shared<kit::TableViewCell>();
  cell->setBackgroundColor(kit::Color::whiteColor());
  // Rows without an arrow show no highlight when tapped.
  if (!look.arrow) cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const auto& content = cell->contentView();
  addRowText(*content, look.caption, {15, 0, 200, height}, 15, kit::TextAlignment::left, kCaptionColor);
  addRowText(*content, look.value, look.valueFrame, look.valueFontSize, kit::TextAlignment::right,
             kit::Color::grayColor());
  // The arrow is 7×9, 22 points from the right edge and centred vertically.
  if (look.arrow) FuncPublic::createImageView(content, "arrow_right", {w - 22, (height - 9) / 2, 7, 9});
  // The line takes the row's last point, so it draws over the bottom edge of the cell.
  FuncPublic::createImageView(content, "line", {0, height - 1, w, 1});
  return cell;
}

}  // namespace profile_rows
