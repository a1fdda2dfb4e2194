/*
 * Default answers to the optional data source questions: one section, no titles, no index and no
 * editing.
 */
#include "kit/ui/TableViewDataSource.h"

namespace kit {

int TableViewDataSource::numberOfSectionsInTableView(TableView&) { return 1; }
std::string TableViewDataSource::titleForHeaderInSection(TableView&, int) { return {}; }
std::string TableViewDataSource::titleForFooterInSection(TableView&, int) { return {}; }
std::vector<std::string> TableViewDataSource::sectionIndexTitlesForTableView(TableView&) { return {}; }
// The index letter at a position leads to the section at the same position; the third letter leads
// to section 2.
int TableViewDataSource::sectionForSectionIndexTitle(TableView&, const std::string&, int index) { return index; }
bool TableViewDataSource::canEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
void TableViewDataSource::commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}

}  // namespace kit
