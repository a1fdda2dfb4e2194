/*
 * Builds the composer's "更多" section once at a fixed size: a tappable row with an arrow, then a
 * hidden panel of three equal rows for height, weight and the class-circle option, edged by
 * one-point "line" images. Row height is 48 on screens wider than 320 and 44 otherwise, and the
 * frames below derive from it.
 */
#include "feeds/grow/GrowMorePanel.h"

#include <numbers>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"

namespace {

constexpr kit::Color kFieldColor = kit::Color::rgb(88, 88, 88);
constexpr int kFontSize = 13;

double rowHeightFor(double width) { return width > 320 ? 48 : 44; }

void addSeparator(kit::View& parent, double y, double width) {
  parent.addSubview(FuncPublic::createImageView(nullptr, "line", {0, y, width, 1}));
}

}  // namespace

GrowMorePanel::GrowMorePanel(double width)
    : kit::View(kit::Rect{0, 0, width, width > 320 ? 202.0 : 186.0}), rowHeight_(rowHeightFor(width)) {
  addSeparator(*this, 0, width);
  moreButton_ = std::make_shared<kit::Button>(kit::Rect{0, 5, width, rowHeight_});
  moreButton_->setTitle(moreTitle);
  moreButton_->setTitleColor(kit::Color::grayColor());
  moreButton_->setFont(kit::Font::system(kFontSize));
  moreButton_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  moreButton_->setContentEdgeInsets({0, 15, 0, 0});
  addSubview(moreButton_);
  // Centred on the row: at row height 48 the 14-point arrow sits at 5 + (48 − 14) / 2 = 22.
  arrow_ = FuncPublic::createImageView(nullptr, "arrow_right", {width - 25, 5 + (rowHeight_ - 14) / 2, 8, 14});
  addSubview(arrow_);
  addSeparator(*this, rowHeight_ + 10, width);

  // Must exist before addMeasureRow, which adds its views to this panel.
  panel_ = std::make_shared<kit::View>(kit::Rect{0, rowHeight_ + 10, width, 3 * rowHeight_});
  panel_->setHidden(true);
  addSubview(panel_);
  tfheight_ = addMeasureRow(0, "身高", "cm");
  tfweight_ = addMeasureRow(1, "体重", "kg");
  syncButton_ = std::make_shared<kit::Button>(kit::Rect{0, 2 * rowHeight_, width, rowHeight_});
  syncButton_->setTitle(syncTitle);
  syncButton_->setTitleColor(kit::Color::grayColor());
  syncButton_->setFont(kit::Font::system(kFontSize));
  syncButton_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  syncButton_->setContentEdgeInsets({0, 15, 0, 0});
  syncButton_->setTitleEdgeInsets({0, 8, 0, 0});
  panel_->addSubview(syncButton_);
  addSeparator(*panel_, 3 * rowHeight_ - 1, width);
  setSynced(false);
}

std::shared_ptr<kit::TextField> GrowMorePanel::addMeasureRow(int row, const char* title, const char* unit) {
  // The view's width is already set by the base initializer in the constructor.
  const double width = frame().size.width;
  const double top = row * rowHeight_;
  FuncPublic::createLabel(panel_, title, {15, top, 80, rowHeight_}, kFontSize, false, kit::TextAlignment::left, 1, 0,
                          kit::Color::grayColor());
  // The field runs from x 95 to 45 points short of the edge, leaving room for the unit label at
  // width − 40; at width 375 the field is 235 wide.
  auto field = std::make_shared<kit::TextField>(kit::Rect{95, top, width - 95 - 45, rowHeight_});
  field->setFont(kit::Font::system(kFontSize));
  field->setTextColor(kFieldColor);
  field->setTextAlignment(kit::TextAlignment::right);
  field->setKeyboardType(kit::KeyboardType::numbersAndPunctuation);
  panel_->addSubview(field);
  FuncPublic::createLabel(panel_, unit, {width - 40, top, 25, rowHeight_}, kFontSize, false, kit::TextAlignment::left,
                          1, 0, kit::Color::lightGrayColor());
  addSeparator(*panel_, top + rowHeight_ - 1, width);
  return field;
}

bool GrowMorePanel::isOpen() const { return !panel_->isHidden(); }

void GrowMorePanel::setOpen(bool open) {
  panel_->setHidden(!open);
  // A quarter turn points the arrow down while the panel is open.
  arrow_->setTransform(open ? kit::AffineTransform::rotation(std::numbers::pi / 2) : kit::AffineTransform::identity());
}

void GrowMorePanel::setSynced(bool synced) {
  syncButton_->setImage(kit::Image::named(synced ? "g_check_b" : "g_check_a"));
}
