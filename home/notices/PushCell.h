#pragma once

#include <memory>
#include <string>

#include "home/notices/PushRow.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// A system message of the push list, laid out by PushRow.
class PushCell : public kit::TableViewCell {
 public:
  PushCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // `avatar` is the channel's picture.
  void show(const PushMessage& push, const PushRow::Layout& layout, const std::string& avatar);

 private:
  std::shared_ptr<kit::Label> time_;
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::ImageView> bubble_;
  std::shared_ptr<kit::Label> title_;
  std::shared_ptr<kit::ImageView> titleLine_;
  std::shared_ptr<kit::Label> text_;
  std::shared_ptr<kit::ImageView> detailLine_;
  std::shared_ptr<kit::Label> detail_;
};
