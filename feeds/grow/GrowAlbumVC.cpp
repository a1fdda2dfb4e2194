/*
 * Drives the album screen: a table of album records under a header with a banner, the child's
 * avatar and name, and stored adverts laid over them when there are any. The table is filled from
 * the local store, and then from server pages that replace the list on page 0 and are appended
 * after that. Every reply goes through applyPage, which also rewrites the child header and
 * installs or finishes the load-more footer. Row heights come from a layout cache keyed by record
 * id, revision and width. Photo and video taps come back by row index through weak references to
 * the screen.
 */
#include "feeds/grow/GrowAlbumVC.h"

#include <string>
#include <utility>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "feeds/FeedCellParts.h"
#include "feeds/FeedsApi.h"
#include "feeds/grow/GrowAlbumCell.h"
#include "feeds/grow/GrowDetailVC.h"
#include "feeds/grow/GrowModel.h"
#include "feeds/grow/KidHeader.h"
#include "home/adverts/AdvertBanner.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Toast.h"
#include "services/ImageLoader.h"
#include "widgets/SXScrPageView.h"

GrowAlbumVC::GrowAlbumVC() { setTitle(screenTitle); }

// Does nothing when `from` has no navigation controller. An omitted account leaves ids_ empty.
void GrowAlbumVC::push(kit::ViewController& from, std::string accountId) {
  const auto navigation = from.navigationController();
  if (!navigation) return;
  auto album = std::make_shared<GrowAlbumVC>();
  album->setIds(std::move(accountId));
  navigation->pushViewController(album, true);
}

void GrowAlbumVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // This must run before the data calls, because both showLocalData and applyPage use mTableView_,
  // and showKidInfo uses the header's avatar and name.
  showGrawView();
  // The request goes out before showLocalData, so on first load datalist_ is still empty and the
  // owner is passed to show progress over the screen.
  getDatalist(kit::sharedSelf(this));
  showLocalData();
}

void GrowAlbumVC::showGrawView() {
  setTitle(screenTitle);
  const double width = kit::Device::screenWidth();
  mTableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64},
                                                 kit::TableViewStyle::plain);
  const auto self = kit::sharedSelf(this);
  // Only weak pointers are handed to the table, so it cannot keep the screen alive through them.
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->registerCell(GrowAlbumCell::reuseIdentifier, [] { return std::make_shared<GrowAlbumCell>(); });
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &GrowAlbumVC::toHeaderRereshing));
  mTableView_->setTableHeaderView(makeHeader(width));
  view()->addSubview(mTableView_);
}

std::shared_ptr<kit::View> GrowAlbumVC::makeHeader(double width) {
  // The banner is 0.48 of the width: 180 on a 375-wide screen, which makes the header 210 high and
  // puts the avatar at x 300, y 140.
  const double banner = 0.48 * width;
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, banner + 30});
  FuncPublic::createImageView(header, "img_grow", {0, 0, width, banner});
  uHeadimg_ = std::make_shared<kit::Button>(kit::Rect{width - 75, banner - 40, 60, 60});
  uHeadimg_->setClipsToBounds(true);
  uHeadimg_->setBorderWidth(1);
  uHeadimg_->setBorderColor(kit::Color::rgb(243, 243, 243));
  uHeadimg_->setImage(kit::Image::named("u_head_a"));
  header->addSubview(uHeadimg_);

  kidname_ = std::make_shared<kit::Label>(kit::Rect{0, banner - 30, width - 90, 20});
  kidname_->setFont(kit::Font::bold(17));
  kidname_->setTextColor(kit::Color::rgb(255, 255, 255));
  kidname_->setTextAlignment(kit::TextAlignment::right);
  kidname_->setShadowColor(kit::Color::rgb(255, 255, 255, 0.1));
  kidname_->setShadowOpacity(0.8);
  kidname_->setShadowOffset({1, 1});
  header->addSubview(kidname_);

  // The adverts, when there are any, cover the whole header, avatar and name included.
  if (const kit::Value adverts = storedAdverts("grow"); !adverts.empty()) {
    header->addSubview(SXScrPageView::direcWithtFrame({0, 0, width, banner + 30}, adverts, {}));
  }
  return header;
}

// Relies on makeHeader having created both the avatar button and the name label.
void GrowAlbumVC::showKidInfo() { showKidHeader(*uHeadimg_, *kidname_, kid_); }

void GrowAlbumVC::showLocalData() {
  // Replaces datalist_ wholesale with the cached records of this account that have is_album set to
  // 1, sorted on add_time.
  datalist_ = kit::Store::defaultStore().fetch(kit::FetchRequest(GrowModel::entity())
                                                   .where({"account_id = %@ and is_album=%@", ids_, "1"})
                                                   .sortBy("add_time", false));
  mTableView_->reloadData();
}

void GrowAlbumVC::getDatalist(const std::shared_ptr<kit::ViewController>& owner) {
  // No progress HUD over rows already showing.
  const auto target = datalist_.empty() ? owner : nullptr;
  // pageIndex_ counts from 0, while the request asks for a page counted from 1. After two footer
  // pulls, pageIndex_ is 2 and page 3 is requested. The callback holds the screen weakly, so a
  // reply that arrives after the screen has gone is dropped.
  PmrRequest::postUrl(FeedsApi::growAlbum(pageIndex_ + 1, ids_), target,
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        if (const auto screen = weak.lock()) screen->applyPage(result);
                      });
}

void GrowAlbumVC::applyPage(const TrellHTTPResult& result) {
  // Both refresh controls are stopped whatever the reply, so neither keeps spinning after a
  // failure.
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  // The header follows every reply, so a refusal without a child empties it.
  kid_ = FeedsApi::albumKid(replyBody(result));
  showKidInfo();
  // On a failed reply the list is left as it was and only redrawn.
  if (!PmrRequest::isOK(result, mTableView_)) {
    mTableView_->reloadData();
    return;
  }
  // Page 0 replaces everything, including the cached rows that showLocalData put up.
  if (pageIndex_ == 0) datalist_.clear();
  FeedPage page = FeedsApi::albumPage(result->body);
  datalist_.insert(datalist_.end(), page.rows.begin(), page.rows.end());
  mTableView_->reloadData();
  // A missing total counts as 0, so no footer is installed. With a total of 3, pageIndex_ 1 gives
  // 2 < 3 and a footer is installed; at pageIndex_ 2 the footer is marked as having no more data.
  const std::int64_t pages = page.total.value_or(0);
  if (pageIndex_ + 1 < pages) {
    kit::RefreshFooter::install(*mTableView_, kit::bindWeak(kit::sharedSelf(this), &GrowAlbumVC::toFooterRereshing));
  } else if (auto footer = kit::RefreshFooter::of(*mTableView_)) {
    footer->endRefreshingWithNoMoreData();
  }
}

void GrowAlbumVC::toHeaderRereshing() {
  // Resetting to 0 makes applyPage clear the list. A null owner means no progress HUD while
  // pulling.
  pageIndex_ = 0;
  getDatalist(nullptr);
}

void GrowAlbumVC::toFooterRereshing() {
  ++pageIndex_;
  getDatalist(nullptr);
}

const GrowAlbumCell::Layout& GrowAlbumVC::rowLayout(const kit::Row& record) {
  const double width = kit::Device::screenWidth();
  // The measurement is passed as a lambda, so the cache can compute the layout whenever its id,
  // revision and width key calls for it.
  return rowLayouts_.layout(record.text("id"), GrowAlbumCell::revision(record), width,
                            [&] { return GrowAlbumCell::layout(record, width); });
}

int GrowAlbumVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> GrowAlbumVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                       const kit::IndexPath& indexPath) {
  // The static cast depends on showGrawView registering GrowAlbumCell under this identifier.
  auto cell = std::static_pointer_cast<GrowAlbumCell>(tableView.dequeueReusableCell(GrowAlbumCell::reuseIdentifier));
  cell->setBackgroundColor(kit::Color::clearColor());
  const auto row = static_cast<std::size_t>(indexPath.row);
  const kit::Row& record = *datalist_.at(row);
  auto weak = kit::weakSelf(this);
  // The tap closures capture the row index rather than the record, and clickPhotoList and
  // clickVideo both bounds-check that index against datalist_ when they run.
  cell->show(
      record, rowLayout(record),
      [weak, row](int tile) {
        if (const auto screen = weak.lock()) screen->clickPhotoList(row, tile);
      },
      [weak, row] {
        if (const auto screen = weak.lock()) screen->clickVideo(row);
      });
  return cell;
}

double GrowAlbumVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowLayout(*datalist_.at(static_cast<std::size_t>(indexPath.row))).height;
}

void GrowAlbumVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto detail = std::make_shared<GrowDetailVC>();
  // The detail screen receives the record id as text and the fromElsewhere flag.
  detail->setGrow_id(FuncPublic::objTostr(datalist_.at(static_cast<std::size_t>(indexPath.row))->value("id")));
  detail->setFlag(GrowDetailVC::fromElsewhere);
  if (const auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void GrowAlbumVC::clickVideo(std::size_t row) {
  const std::vector<std::string> media =
      FeedsApi::mediaPaths(row < datalist_.size() ? datalist_[row]->value("piclist") : kit::Value());
  if (media.empty()) {
    kit::Toast::show(videoMissingMessage);
    return;
  }
  const auto url = FuncPublic::fileUrl(media.front());
  // An unusable path makes fileUrl yield nothing, and the tap is then ignored.
  if (!url) return;
  auto& center = kit::NotificationCenter::defaultCenter();
  // The previous player's finish observer is removed first, so only the newest player can trigger
  // the dismissal.
  if (moviePlayer_) center.removeObserver(this, kit::MoviePlayerPlaybackDidFinishNotification);
  moviePlayer_ = std::make_shared<kit::MoviePlayerViewController>(*url);
  moviePlayer_->prepareToPlay();
  moviePlayer_->setMovieSourceType(kit::MovieSourceType::file);
  center.addObserver(
      this, kit::MoviePlayerPlaybackDidFinishNotification,
      [this](const kit::Notification&) { mediaPlayerPlaybackFinished(); }, moviePlayer_);
  presentViewController(moviePlayer_, true);
}

void GrowAlbumVC::mediaPlayerPlaybackFinished() {
  // Dismisses only while the player is still being presented, so a finish after the user has
  // closed it does nothing.
  if (moviePlayer_ && moviePlayer_->presentingViewController()) dismissViewController(true);
}

void GrowAlbumVC::clickPhotoList(std::size_t row, int tile) {
  // An out-of-range row is ignored.
  if (row < datalist_.size()) feed_cell::presentPhotos(*this, datalist_[row]->value("piclist"), tile);
}
