#include "account/AccountRows.h"

#include <vector>

#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

std::shared_ptr<kit::TableView> AccountRows::makeTable(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                                       std::weak_ptr<kit::TableViewDataSource> dataSource,
                                                       std::weak_ptr<kit::TableViewDelegate> delegate) {
  auto table = std::make_shared<kit::TableView>(frame, kit::TableViewStyle::plain);
  table->setDataSource(std::move(dataSource));
  table->setDelegate(std::move(delegate));
  table->setBackgroundColor(backgroundColor);
  table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  table->setTableFooterView(std::make_shared<kit::View>());
  table->registerCellClass<kit::TableViewCell>(cellIdentifier);
  parent->addSubview(table);
  return table;
}

std::shared_ptr<kit::View> AccountRows::emptyCell(kit::TableViewCell& cell, bool highlights) {
  cell.setBackgroundColor(kit::Color::clearColor());
  cell.setSelectionStyle(highlights ? kit::TableViewCellSelectionStyle::standard
                                    : kit::TableViewCellSelectionStyle::none);
  const auto& content = cell.contentView();
  content->setBackgroundColor(kit::Color::rgb(255, 255, 255));
  for (const auto& subview : std::vector(content->subviews())) subview->removeFromSuperview();
  return content;
}
