/*
 * Declares the menu screen, which is the data source and delegate of its own table. It keeps the
 * week shown and its rows in week_, and caches day layouts in dayLayouts_ so that heights and
 * cells share the same measurements. The getters expose the table, the week and its page;
 * clickPreweek, clickToday and clickNextweek are the week bar's actions.
 */
#pragma once

#include <memory>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "schoolday/menu/FoodDayRow.h"
#include "schoolday/week/WeekSchedule.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class TableView;
}

// "营养餐谱": the kindergarten's menu a week at a time, the cached week at once, then the server's.
class FoodViewController : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  // Shown centred under the header when the week has no rows.
  static constexpr const char* emptyText = "暂无本周餐谱信息";

  FoodViewController();

  void viewDidLoad() override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const WeekSchedule& week() const { return week_; }
  // The page is counted in weeks from the current one, which is 0; -1 is last week.
  long page() const { return week_.page(); }

  void clickPreweek();
  void clickNextweek();
  void clickToday();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();
  void getDatalist(long offset);
  void applyReply(long offset, const TrellHTTPResult& result);
  void showEmptyText();
  const FoodDayRow::Layout& dayLayout(const MenuDay& day, bool firstRow);

  std::shared_ptr<kit::TableView> mTableView_;
  WeekSchedule week_;
  // Holds layouts per day, revision and width, so a changed day or width is measured again.
  RowLayoutCache<FoodDayRow::Layout> dayLayouts_;
};
