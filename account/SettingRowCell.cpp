/*
 * Builds the settings row once, with every right-side view. show resets the row and hides all of
 * them, then showSwitch, showValue or showArrow reveal what the row needs, so a reused cell never
 * keeps another row's controls.
 */
#include "account/SettingRowCell.h"

#include <utility>

#include "account/AccountRows.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Switch.h"

namespace {

constexpr kit::Color kValueColor = kit::Color::rgb(153, 153, 153);
constexpr double kValueWidth = 200;

}  // namespace

SettingRowCell::SettingRowCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : AccountRowCell(style, std::move(reuseIdentifier)) {
  const auto& content = contentView();
  // Left with an empty frame; show sizes and places it from the image.
  icon_ = FuncPublic::createImageView(content, "", {});
  name_ = FuncPublic::createLabel(content, "", {45, 0, 200, listRowHeight_}, 15, false, kit::TextAlignment::left, 1, 0,
                                  AccountRows::titleColor);
  FuncPublic::createImageView(content, "line", {0, listRowHeight_ - 1, width_, 1});
  switch_ = std::make_shared<kit::Switch>(kit::Rect{width_ - 66, narrow_ ? 6.0 : 8.0, 51, 31});
  // Reads the action from the shared holder when the value changes, so showSwitch can replace it
  // on reuse; an empty action does nothing.
  switch_->addTarget(
      [changed = switchChanged_](kit::Control&) {
        if (*changed) (*changed)();
      },
      kit::ControlEvent::valueChanged);
  content->addSubview(switch_);
  value_ = FuncPublic::createLabel(content, "", {}, 15, false, kit::TextAlignment::right, 1, 0, kValueColor);
  arrow_ = FuncPublic::createImageView(content, "arrow_right", {width_ - 22, narrow_ ? 17.0 : 19.0, 7, 9});
}

void SettingRowCell::show(const std::string& icon, const std::string& name, bool highlights) {
  setSelectionStyle(highlights ? kit::TableViewCellSelectionStyle::standard : kit::TableViewCellSelectionStyle::none);
  const auto image = kit::Image::named(icon);
  icon_->setHidden(!image);
  if (image) {
    // A 40 by 36 image is drawn 20 by 18, at x 24 - 10 = 14 and centred vertically in the row.
    const kit::Size size{image->size().width / 2, image->size().height / 2};
    icon_->setImage(image);
    icon_->setFrame({24 - size.width / 2, (listRowHeight_ - size.height) / 2, size.width, size.height});
  }
  name_->setText(FuncPublic::objTostr(name));
  switch_->setHidden(true);
  value_->setHidden(true);
  arrow_->setHidden(true);
}

const std::shared_ptr<kit::Switch>& SettingRowCell::showSwitch(bool on, std::function<void()> changed) {
  *switchChanged_ = std::move(changed);
  switch_->setOn(on);
  switch_->setHidden(false);
  return switch_;
}

const std::shared_ptr<kit::Label>& SettingRowCell::showValue(const std::string& text, double rightInset) {
  value_->setText(FuncPublic::objTostr(text));
  // The value is right-aligned and ends rightInset from the cell's right edge; for example, 30
  // points keeps it left of the arrow at width_ - 22.
  value_->setFrame({width_ - rightInset - kValueWidth, 0, kValueWidth, listRowHeight_});
  value_->setHidden(false);
  return value_;
}

void SettingRowCell::showArrow() { arrow_->setHidden(false); }
