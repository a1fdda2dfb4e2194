/*
 * Declares the more screen, which serves its own table as data source and delegate. Rows come from
 * datalist_, one array per section. The header cell's avatar and nickname are reached through weak
 * references, so the screen can refresh them without owning them.
 */
#pragma once

#include <memory>

#include "account/MoreRowCells.h"
#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class ImageView;
class Label;
class TableView;
}  // namespace kit

// The more tab's root "更多": the logged-in user at the top, then the child's profile and album,
// help, sharing the application, feedback and settings.
class MoreViewController : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  // Taken from the cell so the row height and the cell's layout agree.
  static constexpr double headerRowHeight = MoreUserCell::rowHeight;

  MoreViewController();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const kit::Value& datalist() const { return datalist_; }
  // Returns null while no header cell holds the avatar.
  std::shared_ptr<kit::ImageView> himg() const { return himg_.lock(); }
  std::shared_ptr<kit::Label> nicklab() const { return nicklab_.lock(); }

  // Opens the stored picture in a photo browser; does nothing without a file URL.
  void clickUserHead();
  void clickSetting();

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();
  void setDatalist();
  // Shows the stored user's avatar and nickname in the header row.
  void showUser();
  void shareApplication();
  void push(std::shared_ptr<kit::ViewController> screen);

  // An array of groups, each an array of values with icon and name keys.
  kit::Value datalist_ = kit::Value::array();
  std::shared_ptr<kit::TableView> mTableView_;
  // Weak: the header cell owns these views.
  std::weak_ptr<kit::ImageView> himg_;
  std::weak_ptr<kit::Label> nicklab_;
};
