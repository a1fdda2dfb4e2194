#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/AccountRowCell.h"

namespace kit {
class ImageView;
class Label;
class Switch;
}  // namespace kit

// One row of "设置": its icon and name, and on the right a switch, a value, an arrow or a value
// with an arrow, as the row asks after show.
class SettingRowCell : public AccountRowCell {
 public:
  static constexpr const char* reuseIdentifier = "SettingRow";

  SettingRowCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // The icon is drawn at half its image's size, centred on x 24; the right side stays empty.
  void show(const std::string& icon, const std::string& name, bool highlights);

  const std::shared_ptr<kit::Switch>& showSwitch(bool on, std::function<void()> changed);
  const std::shared_ptr<kit::Label>& showValue(const std::string& text, double rightInset);
  void showArrow();

 private:
  std::shared_ptr<kit::ImageView> icon_;
  std::shared_ptr<kit::Label> name_;
  std::shared_ptr<kit::Switch> switch_;
  std::shared_ptr<std::function<void()>> switchChanged_ = std::make_shared<std::function<void()>>();
  std::shared_ptr<kit::Label> value_;
  std::shared_ptr<kit::ImageView> arrow_;
};
