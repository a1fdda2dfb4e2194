#pragma once

#include <memory>
#include <string>

#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableViewCell.h"

namespace kit {

class TableView;

// How a table lays out and what it reports. It is also the table's scroll view delegate, so it
// hears every scroll step. Heights answering TableView::automaticDimension (the default) take
// the table's own: rowHeight, and the section header and footer heights where the section has a
// title or a view (every section in the grouped style).
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual double heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  virtual double heightForHeaderInSection(TableView& tableView, int section);
  virtual double heightForFooterInSection(TableView& tableView, int section);
  // Asked each time the section's header or footer comes into view; null: the title, if any.
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, int section);
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, int section);

  virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath);
  virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  virtual void didDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);

  // For rows the data source can edit: remove (the default) offers the delete button.
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView,
                                                                        const IndexPath& indexPath);
};

}  // namespace kit
