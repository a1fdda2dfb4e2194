#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

struct CardLogEntry;

// One swipe of "刷卡记录": its time and card number above the photo taken at the gate.
class CardLogCell : public kit::TableViewCell {
 public:
  // The photo keeps the screen's proportions.
  static double rowHeight();

  CardLogCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const CardLogEntry& entry);

 private:
  std::shared_ptr<kit::Label> time_;
  std::shared_ptr<kit::Label> card_;
  std::shared_ptr<kit::ImageView> photo_;
};
