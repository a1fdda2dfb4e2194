#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "feeds/grow/GrowAlbumCell.h"
#include "feeds/grow/KidCard.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class Button;
class Label;
class MoviePlayerViewController;
class Row;
class TableView;
}  // namespace kit

// "宝贝相册": the growth records of a child that carry photos or a video, page by page as the
// server sends them, under a header with the child's avatar and name. Without `ids` the service
// chooses the album (the caller's own child); the cached album rows only fill the screen until
// the first page arrives.
class GrowAlbumVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr const char* screenTitle = "宝贝相册";
  static constexpr const char* videoMissingMessage = "获取视频资源失败";

  GrowAlbumVC();

  // Pushes a new album on `from`'s navigation stack: the growth header's avatar, the more tab's
  // album row (without an account) and another user's profile (with theirs) open it so.
  static void push(kit::ViewController& from, std::string accountId = {});

  // The account whose album shows; unset for the caller's own.
  void setIds(std::string accountId) { ids_ = std::move(accountId); }
  const std::string& ids() const { return ids_; }
  const std::vector<std::shared_ptr<kit::Row>>& datalist() const { return datalist_; }
  std::int64_t pageIndex() const { return pageIndex_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::shared_ptr<kit::Label>& kidname() const { return kidname_; }
  const std::shared_ptr<kit::MoviePlayerViewController>& moviePlayer() const { return moviePlayer_; }

  void viewDidLoad() override;

  void showLocalData();
  void getDatalist(const std::shared_ptr<kit::ViewController>& owner);
  void toHeaderRereshing();
  void toFooterRereshing();
  void clickVideo(std::size_t row);
  void clickPhotoList(std::size_t row, int tile);

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();
  std::shared_ptr<kit::View> makeHeader(double width);
  void showKidInfo();
  void applyPage(const TrellHTTPResult& result);
  const GrowAlbumCell::Layout& rowLayout(const kit::Row& record);
  void mediaPlayerPlaybackFinished();

  std::string ids_;
  std::vector<std::shared_ptr<kit::Row>> datalist_;
  RowLayoutCache<GrowAlbumCell::Layout> rowLayouts_;
  std::int64_t pageIndex_ = 0;
  KidCard kid_;
  std::shared_ptr<kit::TableView> mTableView_;
  std::shared_ptr<kit::Button> uHeadimg_;
  std::shared_ptr<kit::Label> kidname_;
  std::shared_ptr<kit::MoviePlayerViewController> moviePlayer_;
};
