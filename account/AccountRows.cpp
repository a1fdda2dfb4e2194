#include "account/AccountRows.h"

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
  parent->addSubview(table);
  return table;
}

void AccountRows::styleCell(kit::TableViewCell& cell) {
  cell.setBackgroundColor(kit::Color::clearColor());
  cell.contentView()->setBackgroundColor(kit::Color::rgb(255, 255, 255));
}
