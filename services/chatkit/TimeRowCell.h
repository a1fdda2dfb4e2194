#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class Label;
}

namespace services {

// The row that tells when the messages below it were sent: a small grey tag in the middle.
class TimeRowCell final : public kit::TableViewCell {
 public:
  static constexpr double height = 30;
  static constexpr const char* reuseIdentifier = "TimeRowCell";

  TimeRowCell();

  void setTimeText(std::string text);
  const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<kit::Label> timeLabel_;
};

}  // namespace services
