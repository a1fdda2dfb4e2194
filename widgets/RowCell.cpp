#include "widgets/RowCell.h"

#include <vector>

#include "kit/ui/TableViewCell.h"
#include "kit/ui/View.h"

void showRowInCell(kit::TableViewCell& cell, const std::shared_ptr<kit::View>& row) {
  cell.setBackgroundColor(kit::Color::clearColor());
  const auto& content = cell.contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  for (const auto& subview : std::vector(content->subviews())) subview->removeFromSuperview();
  cell.setFrame(row->frame());
  content->addSubview(row);
}
