#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "feeds/FeedPostCell.h"
#include "feeds/grow/GrowCell.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Button;
class Label;
class Row;
class TableView;
}  // namespace kit
class GroupCommentBar;

// The growth-record feed, root of the growth tab: the child's header, the cached records at once,
// then the server's pages by the id cursor, each merged into the cache, the add menu, and the comment bar that
// rises with the keyboard over a hidden tab bar.
class GrowViewController : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr const char* kidInfoKey = "mKidInfo";
  static constexpr std::size_t cachedRowsShown = 10;
  // The add menu's buttons: a record of text and photos, or one of a recorded video.
  static constexpr int photoRecordTag = 0;
  static constexpr int videoRecordTag = 1;

  GrowViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::vector<std::shared_ptr<kit::Row>>& datalist() const { return datalist_; }
  std::int64_t nextID() const { return nextID_; }
  const std::shared_ptr<kit::Label>& kidname() const { return kidname_; }
  const std::shared_ptr<kit::Button>& uHeadimg() const { return uHeadimg_; }
  const std::shared_ptr<kit::Button>& cView() const { return cView_; }
  const std::shared_ptr<GroupCommentBar>& commentBar() const { return commentBar_; }

  void localDatalist();
  void getDatalist(const std::shared_ptr<kit::ViewController>& owner);
  void toHeaderRereshing();
  void toFooterRereshing();
  void getKidInfo();
  void showKidInfo();
  void clickAddGrow();
  void clickHideAdd();
  // Opens the composer for text and photos, or the recorder whose video goes to the composer.
  void clickAddType(int tag);

  // The rows of the record with this id, if the feed shows it: reloaded, or removed.
  void reloadRecord(std::int64_t recordId);
  void removeRecord(std::int64_t recordId);

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

 private:
  void showGrawView();
  std::shared_ptr<kit::View> makeHeader(double width);
  void showAddView();
  void buildCommentBar();
  void showCommentBarIfRaised(kit::View& bar);
  void recordVideo();
  void applyPage(const TrellHTTPResult& result);
  void observeRecords();

  std::shared_ptr<kit::TableView> mTableView_;
  std::vector<std::shared_ptr<kit::Row>> datalist_;
  std::int64_t nextID_ = 0;
  std::shared_ptr<kit::Button> uHeadimg_;
  std::shared_ptr<kit::Label> kidname_;
  std::shared_ptr<kit::Button> cView_;
  std::shared_ptr<GroupCommentBar> commentBar_;
  FeedRowLayouts<GrowCell> rowLayouts_;
};
