#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/testing/UiTester.h"
#include "kit/ui/TableView.h"

namespace kit {

// A table's data: sections of row texts, with optional heights and titles. It records what the
// table tells it and counts the cells it has had to make.
class RowsSource : public TableViewDataSource, public TableViewDelegate {
 public:
  static constexpr const char* identifier = "row";

  std::vector<std::vector<std::string>> sections;
  std::function<double(const IndexPath&)> rowHeight;  // unset: the table's own
  std::vector<double> headerHeights;                  // empty: automatic
  std::vector<std::string> headerTitles;
  std::vector<std::string> indexTitles;
  bool editable = false;
  bool deletesOnCommit = true;
  std::string deleteTitle = "Delete";

  int cellsMade = 0;
  int scrollSteps = 0;
  std::vector<IndexPath> selected;
  std::vector<IndexPath> deselected;
  std::vector<IndexPath> committed;

  // A table of `frame` over this data, making its cells through a counting factory.
  std::shared_ptr<TableView> makeTable(const std::shared_ptr<RowsSource>& self, Rect frame,
                                       TableViewStyle style = TableViewStyle::plain) {
    auto table = std::make_shared<TableView>(frame, style);
    table->registerCell(identifier, [this] {
      ++cellsMade;
      return std::make_shared<TableViewCell>(TableViewCellStyle::standard, identifier);
    });
    table->setDataSource(self);
    table->setDelegate(self);
    return table;
  }

  static std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(prefix + std::to_string(i));
    return rows;
  }

  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
  int numberOfRowsInSection(TableView&, int section) override { return static_cast<int>(sections[section].size()); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
    auto cell = table.dequeueReusableCell(identifier, indexPath);
    cell->textLabel()->setText(sections[indexPath.section][indexPath.row]);
    return cell;
  }
  std::string titleForHeaderInSection(TableView&, int section) override {
    return section < static_cast<int>(headerTitles.size()) ? headerTitles[section] : std::string();
  }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return indexTitles; }
  bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return editable; }
  void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& indexPath) override {
    if (style != TableViewCellEditingStyle::remove) return;
    committed.push_back(indexPath);
    if (!deletesOnCommit) return;
    auto& rows = sections[indexPath.section];
    rows.erase(rows.begin() + indexPath.row);
    table.deleteRows({indexPath}, TableViewRowAnimation::fade);
  }

  double heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
    return rowHeight ? rowHeight(indexPath) : TableViewDelegate::heightForRowAtIndexPath(table, indexPath);
  }
  double heightForHeaderInSection(TableView& table, int section) override {
    return headerHeights.empty() ? TableViewDelegate::heightForHeaderInSection(table, section) : headerHeights[section];
  }
  void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override { selected.push_back(indexPath); }
  void didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) override { deselected.push_back(indexPath); }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) override {
    return deleteTitle;
  }
  void scrollViewDidScroll(ScrollView&) override { ++scrollSteps; }
};

// The texts of a table's visible cells, top to bottom.
inline std::vector<std::string> visibleTexts(TableView& table) {
  std::vector<std::string> texts;
  for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel()->text());
  return texts;
}

// A table filling a headless 375 x 667 screen, on a manual clock.
class TableTest : public ::testing::Test {
 protected:
  // The table on a screen-filling root view, at its own frame.
  void show(Rect frame = {0, 0, 375, 667}, TableViewStyle style = TableViewStyle::plain) {
    table = source->makeTable(source, frame, style);
    auto root = std::make_shared<View>();
    root->addSubview(table);
    tester.show(root);
  }

  // Where a row's centre lies in the window.
  Point centreOfRow(const IndexPath& indexPath) {
    Rect row = table->rectForRowAtIndexPath(indexPath);
    return table->convertPointToView(row.center(), nullptr);
  }

  UiTester tester;
  std::shared_ptr<RowsSource> source = std::make_shared<RowsSource>();
  std::shared_ptr<TableView> table;
};

}  // namespace kit
