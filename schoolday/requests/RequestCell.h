#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/TableViewCell.h"
#include "schoolday/requests/RequestCard.h"

namespace kit {
class ImageView;
class Label;
class View;
}  // namespace kit

// A request of the leave and pick-up lists, shown as its RequestCard lays it out.
class RequestCell : public kit::TableViewCell {
 public:
  RequestCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const RequestCard& request, const RequestCard::Layout& layout);

 private:
  // A detail row with the hairline above it.
  struct Line {
    std::shared_ptr<kit::ImageView> hairline;
    std::shared_ptr<kit::Label> label;
  };

  std::shared_ptr<kit::Label> day_;
  std::shared_ptr<kit::View> card_;
  std::shared_ptr<kit::Label> title_;
  std::shared_ptr<kit::Label> state_;
  std::shared_ptr<kit::ImageView> headerLine_;
  std::shared_ptr<kit::Label> remark_;
  std::shared_ptr<kit::ImageView> photo_;
  std::vector<Line> lines_;
};
