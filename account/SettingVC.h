#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class DispatchQueue;
class Label;
class Switch;
class TableView;
}  // namespace kit

class SettingRowCell;

namespace services {
class ImageLoader;
class Messaging;
}  // namespace services

// "设置": the two notification switches, the about page, the image cache with its clearing, the
// password change, the version and logout.
class SettingVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  enum Row : int { pushRow = 0, aboutRow, cacheRow, voiceRow, passwordRow, versionRow, rowCount };

  // The clients the push switch and the cache rows use; the application's own when not given.
  explicit SettingVC(std::shared_ptr<services::Messaging> messaging = nullptr,
                     std::shared_ptr<services::ImageLoader> imageLoader = nullptr);

  void viewDidLoad() override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const kit::Value& datalist() const { return datalist_; }
  std::shared_ptr<kit::Switch> pushwitch() const { return pushwitch_.lock(); }
  std::shared_ptr<kit::Switch> voicewitch() const { return voicewitch_.lock(); }
  std::shared_ptr<kit::Label> cachelab() const { return cachelab_.lock(); }

  void switchPushAction();
  void switchVoiceAction();
  void clickLogout();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();
  void setDatalist();
  // Measures the disk cache off the main run loop, then shows it in the cache row.
  void showCacheSize();
  void clickClearCache();
  void showRightSide(SettingRowCell& cell, int row);

  std::shared_ptr<services::Messaging> messaging_;
  std::shared_ptr<services::ImageLoader> imageLoader_;
  // Uploads the push options in the order the switch was flipped.
  std::shared_ptr<kit::DispatchQueue> pushUploads_;
  kit::Value datalist_ = kit::Value::array();
  std::string cacheText_;
  std::shared_ptr<kit::TableView> mTableView_;
  std::weak_ptr<kit::Switch> pushwitch_;
  std::weak_ptr<kit::Switch> voicewitch_;
  std::weak_ptr<kit::Label> cachelab_;
};
