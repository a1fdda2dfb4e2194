#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class Label;
}

class GroupingModel;

// One friend label of "我的分组": its name above the number of people in it.
class GroupingCell : public kit::TableViewCell {
 public:
  static constexpr double rowHeight = 66;

  GroupingCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const GroupingModel& label);

 private:
  std::shared_ptr<kit::Label> name_;
  std::shared_ptr<kit::Label> count_;
};
