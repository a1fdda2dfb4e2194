/*
 * Default delegate answers: every height defers to the table through automaticDimension, there are
 * no header or footer views, notifications do nothing, and editable rows offer a delete button.
 */
#include "kit/ui/TableViewDelegate.h"

#include "kit/ui/TableView.h"

namespace kit {

double TableViewDelegate::heightForRowAtIndexPath(TableView&, const IndexPath&) {
  return TableView::automaticDimension;
}
double TableViewDelegate::heightForHeaderInSection(TableView&, int) { return TableView::automaticDimension; }
double TableViewDelegate::heightForFooterInSection(TableView&, int) { return TableView::automaticDimension; }
std::shared_ptr<View> TableViewDelegate::viewForHeaderInSection(TableView&, int) { return nullptr; }
std::shared_ptr<View> TableViewDelegate::viewForFooterInSection(TableView&, int) { return nullptr; }
void TableViewDelegate::willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
void TableViewDelegate::didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
void TableViewDelegate::didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}

// With this default, every row the data source lets edit offers swipe-to-delete.
TableViewCellEditingStyle TableViewDelegate::editingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
  return TableViewCellEditingStyle::remove;
}

std::string TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) {
  // The same title the swipe uses when the table has no delegate.
  return "Delete";
}

}  // namespace kit
