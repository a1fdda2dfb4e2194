#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/IndexPath.h"
#include "kit/ui/TableViewCell.h"

namespace kit {

class TableView;

// What a table shows. The row count and the cells are required; the rest has defaults.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual int numberOfSectionsInTableView(TableView& tableView);
  virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
  // Usually a cell from tableView.dequeueReusableCell; a null answer shows an empty row.
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;

  // Empty: the section has no title.
  virtual std::string titleForHeaderInSection(TableView& tableView, int section);
  virtual std::string titleForFooterInSection(TableView& tableView, int section);

  // The letters of the index along the right edge (none by default), and the section a letter
  // leads to (the one at the letter's position by default).
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView& tableView);
  virtual int sectionForSectionIndexTitle(TableView& tableView, const std::string& title, int index);

  // Swipe-to-delete is offered on rows this answers true for (false by default, so a table whose
  // source takes no edits offers none).
  virtual bool canEditRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style, const IndexPath& indexPath);
};

}  // namespace kit
