/*
 * Runs the growth feed screen. Loading builds the table, header, add menu and comment bar, shows
 * stored records at once, then requests server pages by the nextID_ cursor: the first page
 * replaces datalist_, later pages append. Observers insert, reload or drop rows when records
 * change elsewhere, and refetch on a profile save. The comment bar's frame observer and the
 * keyboard-hide observer exist only between viewWillAppear and viewWillDisappear.
 */
#include "feeds/grow/GrowViewController.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/KeyboardFollower.h"
#include "feeds/UserProfileLink.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/GroupCommentBar.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowDetailVC.h"
#include "feeds/grow/GrowModel.h"
#include "feeds/grow/GrowSendVC.h"
#include "feeds/grow/KidHeader.h"
#include "home/adverts/AdvertBanner.h"
#include "home/profile/HomeNotifications.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Animation.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/photos/PhotoLibrary.h"
#include "services/ImageLoader.h"
#include "services/VideoRecorder.h"
#include "services/chatkit/ChatInputToolbar.h"

namespace {

// Table height is the screen height less two fixed bands, so a 667-high screen gives 553;
// viewDidAppear sets the table's frame to it again.
double feedHeight() { return kit::Device::screenHeight() - 64 - 50; }

// Screens wider than 320 get a 48-high comment bar, others 44; the toolbar frame and the raise
// threshold both use it.
double commentBarHeight() { return kit::Device::screenWidth() > 320 ? 48 : 44; }

}  // namespace

GrowViewController::GrowViewController() { setTitle("成长圈"); }

void GrowViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("成长圈");
  // Must come first: it makes mTableView_, uHeadimg_, kidname_ and commentBar_, which the later
  // steps and their callbacks use.
  showGrawView();
  // Cached rows go in before the first request, so getDatalist sees a non-empty list and sends no
  // progress owner.
  localDatalist();
  getDatalist(kit::sharedSelf(this));
  getKidInfo();
  showAddView();
  observeRecords();
}

void GrowViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (const auto bar = commentBar_->inputBar()) {
    // The observer captures this unguarded; viewWillDisappear removes it under the same key, this.
    bar->addFrameObserver(this, [this](kit::View& raised) { showCommentBarIfRaised(raised); });
  }
  // Drafts are filed only while this feed is the one shown.
  kit::NotificationCenter::defaultCenter().addObserver(
      this, kit::KeyboardWillHideNotification, [this](const kit::Notification&) { commentBar_->saveComment(); });
}

void GrowViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // Redraws the header from what is stored under kidInfoKey on every appearance, not only when
  // getKidInfo returns.
  showKidInfo();
  services::ChatInputToolbar::toChange();
  mTableView_->setFrame({0, 0, kit::Device::screenWidth(), feedHeight()});
}

void GrowViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (const auto bar = commentBar_->inputBar()) bar->removeFrameObserver(this);
  kit::NotificationCenter::defaultCenter().removeObserver(this, kit::KeyboardWillHideNotification);
}

void GrowViewController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  services::ChatInputToolbar::toChange();
}

void GrowViewController::observeRecords() {
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(this, GrowAddNotification, [this](const std::shared_ptr<kit::Row>& record) {
    // The label tagged PmrRequest::messageLabelTag is hidden on every add, even when the
    // notification carries no record.
    if (const auto label = mTableView_->viewWithTag(PmrRequest::messageLabelTag)) label->setHidden(true);
    // Only the new row is measured: a full reload would lay out every record's cell again.
    if (!record) return;
    // The new record goes to row 0, matching the newest-first add_time order that localDatalist
    // uses.
    datalist_.insert(datalist_.begin(), record);
    mTableView_->insertRows({{0, 0}}, kit::TableViewRowAnimation::none);
  });
  // Both carry the record's id: rows move as the feed pages, and a record opened from elsewhere
  // has no row here at all.
  center.addObserver(this, GrowOneNotification, [this](std::int64_t id) { reloadRecord(id); });
  center.addObserver(this, GrowDelNotification, [this](std::int64_t id) { removeRecord(id); });
  // followKeyboard shifts the table for each keyboard frame change.
  center.addObserver(this, kit::KeyboardWillChangeFrameNotification,
                     [this](const kit::Notification& notification) { followKeyboard(*mTableView_, notification); });
  // The own records carry the author's name and avatar as they were when fetched.
  center.addObserver(this, UserInfoSavedNotification, [this](const kit::Notification&) { toHeaderRereshing(); });
}

void GrowViewController::showGrawView() {
  const double width = kit::Device::screenWidth();
  mTableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, feedHeight()}, kit::TableViewStyle::plain);
  // Data source and delegate go in as weak pointers, so the table gives the screen no extra owner.
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedSelf(this)));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedSelf(this)));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCell(GrowCell::reuseIdentifier, [] { return std::make_shared<GrowCell>(); });
  // Pull-to-refresh calls toHeaderRereshing through a weak binding, which resets the cursor.
  kit::RefreshHeader::install(*mTableView_,
                              kit::bindWeak(kit::sharedSelf(this), &GrowViewController::toHeaderRereshing));
  mTableView_->setTableHeaderView(makeHeader(width));
  view()->addSubview(mTableView_);
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withImage(kit::Image::named("icon_addtie"), kit::BarButtonItemStyle::plain,
                                    kit::sharedSelf(this), &GrowViewController::clickAddGrow));
  buildCommentBar();
}

void GrowViewController::buildCommentBar() {
  commentBar_ = std::make_shared<GroupCommentBar>(GroupCommentBar::Screen::growFeed,
                                                  std::weak_ptr<kit::ViewController>(kit::sharedSelf(this)));
  const double height = commentBarHeight();
  const auto toolbar =
      commentBar_->makeToolbar({0, kit::Device::screenHeight() - 64 - height, kit::Device::screenWidth(), height});
  toolbar->setAlpha(0);
  view()->addSubview(toolbar);
}

// The bar shows only while the keyboard or its emoji panel lifts it, and the tab bar gives way to it.
void GrowViewController::showCommentBarIfRaised(kit::View& bar) {
  // Example: at 375 by 667 the bar height is 48 and the threshold 667 - 64 - 144 = 459. A bar
  // whose top is at 300 shows, and one resting at 555 stays hidden.
  const bool raised = bar.frame().y() < kit::Device::screenHeight() - 64 - 3 * commentBarHeight();
  bar.setAlpha(raised ? 1 : 0);
  if (const auto tabs = tabBarController()) tabs->setTabBarHidden(raised);
}

std::shared_ptr<kit::View> GrowViewController::makeHeader(double width) {
  // The banner is 0.48 of the width plus a 30-high strip below: at 375 wide that is 180, and the
  // header is 210 high.
  const double banner = 0.48 * width;
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, banner + 30});
  header->setBackgroundColor(kit::Color::rgb(255, 255, 255));
  FuncPublic::createImageView(header, "img_grow", {0, 0, width, banner});
  addAdvertBanner(header, {0, 0, width, banner}, "grow", kit::weakSelf(this));
  // A 60-square avatar 15 from the right edge, its top 40 above the banner's foot, so its lower 20
  // reach into the strip.
  uHeadimg_ = std::make_shared<kit::Button>(kit::Rect{width - 75, banner - 40, 60, 60});
  uHeadimg_->setClipsToBounds(true);
  uHeadimg_->setBorderWidth(1);
  uHeadimg_->setBorderColor(kit::Color::rgb(243, 243, 243));
  uHeadimg_->setImage(kit::Image::named("u_head_a"));
  uHeadimg_->addTarget([this](kit::Control&) { GrowAlbumVC::push(*this); }, kit::ControlEvent::touchUpInside, this);
  header->addSubview(uHeadimg_);

  // The name ends 90 from the right edge, just left of the avatar at width - 75.
  kidname_ = std::make_shared<kit::Label>(kit::Rect{0, banner - 30, width - 90, 20});
  kidname_->setFont(kit::Font::bold(17));
  kidname_->setTextColor(kit::Color::rgb(255, 255, 255));
  kidname_->setTextAlignment(kit::TextAlignment::right);
  kidname_->setShadowColor(kit::Color::rgb(255, 255, 255, 0.1));
  kidname_->setShadowOpacity(0.8);
  kidname_->setShadowOffset({1, 1});
  header->addSubview(kidname_);
  return header;
}

void GrowViewController::showAddView() {
  const double width = kit::Device::screenWidth();
  const double height = kit::Device::screenHeight();
  // A full-screen button is the add menu's backdrop: tapping outside the two choices hides the
  // menu.
  cView_ = std::make_shared<kit::Button>(kit::Rect{0, 0, width, height});
  cView_->setBackgroundImage(kit::Image::named("g_send_bg"));
  cView_->setHidden(true);
  cView_->addTarget([this](kit::Control&) { clickHideAdd(); }, kit::ControlEvent::touchUpInside, this);
  // Each choice is width - 180 wide and 0.27 of that high, and its tag also serves as its row. At
  // 375 by 667, side is 52.65 and top 258.35, and the video choice sits at 326. This relies on the
  // tags being 0 and 1.
  const double side = 0.27 * (width - 180);
  const double top = (height - 2 * side - 45) / 2;
  for (const int tag : {photoRecordTag, videoRecordTag}) {
    auto button = std::make_shared<kit::Button>(kit::Rect{90, top + tag * (side + 15), width - 180, side});
    button->setImage(kit::Image::named(tag == photoRecordTag ? "g_send_1" : "g_send_2"));
    button->setTag(tag);
    button->addTarget([this](kit::Control& tapped) { clickAddType(tapped.tag()); }, kit::ControlEvent::touchUpInside,
                      this);
    cView_->addSubview(button);
  }
  view()->addSubview(cView_);
}

void GrowViewController::clickAddGrow() {
  kit::animate(1, [this] { cView_->setHidden(false); });
}

void GrowViewController::clickHideAdd() {
  kit::animate(1, [this] { cView_->setHidden(true); });
}

void GrowViewController::clickAddType(int tag) {
  // The menu hides before either choice; an unknown tag only hides it.
  clickHideAdd();
  if (tag == photoRecordTag) {
    auto composer = std::make_shared<GrowSendVC>();
    composer->setFlag(0);
    if (const auto navigation = navigationController()) navigation->pushViewController(composer, true);
  } else if (tag == videoRecordTag) {
    recordVideo();
  }
}

void GrowViewController::recordVideo() {
  const auto recorder = AppContext::current().videoRecorder;
  if (!recorder) return;
  // The numeric options are passed as given, with a music file from the bundle's services folder.
  const services::VideoRecorderOptions options{2, 15, 2'000'000,
                                               kit::Bundle::resourcePath() / "services" / "recorder_music.wav"};
  // The screen is held weakly while recording; if it is gone, or no video comes back, nothing
  // opens.
  recorder->record(*this, options, [weak = kit::weakSelf(this)](const std::optional<services::RecordedVideo>& video) {
    const auto screen = weak.lock();
    if (!screen || !video) return;
    // The video is saved to the photo library before the composer opens with flag 1 and both
    // paths.
    kit::PhotoLibrary::saveVideo(video->videoPath);
    auto composer = std::make_shared<GrowSendVC>();
    composer->setVideoPath(video->videoPath.string());
    composer->setImgPath(video->stillImagePath.string());
    composer->setFlag(1);
    if (const auto navigation = screen->navigationController()) navigation->pushViewController(composer, true);
  });
}

void GrowViewController::getKidInfo() {
  PmrRequest::postUrl(FeedsApi::kidInfo(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        // A failed request stores an empty value under kidInfoKey, dropping
                        // earlier kid info; the header keeps what it shows until the next
                        // showKidInfo.
                        if (!PmrRequest::isOK(result, nullptr)) {
                          FuncPublic::SaveDefaultInfo(kit::Value(), kidInfoKey);
                          return;
                        }
                        // On success the kid part of the reply is stored, then the header is
                        // redrawn if the screen still exists.
                        FuncPublic::SaveDefaultInfo(FeedsApi::kid(result->body), kidInfoKey);
                        if (const auto screen = weak.lock()) screen->showKidInfo();
                      });
}

void GrowViewController::showKidInfo() {
  // Reads the stored kid info, not the last reply, so it also works before getKidInfo returns.
  showKidHeader(*uHeadimg_, *kidname_, FeedsApi::kidCard(FuncPublic::GetDefaultInfo(kidInfoKey)));
}

void GrowViewController::localDatalist() {
  // Acts only while nextID_ is 0, so a call after paging has begun leaves the server rows alone.
  if (nextID_ != 0) return;
  // Fetches the stored records whose mr_user is the current user id, newest add_time first, at
  // most cachedRowsShown.
  datalist_ = kit::Store::defaultStore().fetch(kit::FetchRequest(GrowModel::entity())
                                                   .where({" mr_user=%@", UserData::getUserID()})
                                                   .sortBy("add_time", false)
                                                   .limit(cachedRowsShown));
  if (!datalist_.empty()) {
    if (const auto label = mTableView_->viewWithTag(PmrRequest::messageLabelTag)) label->setHidden(true);
  }
  mTableView_->reloadData();
}

void GrowViewController::getDatalist(const std::shared_ptr<kit::ViewController>& owner) {
  // No progress HUD over rows already showing.
  const auto target = nextID_ == 0 && !datalist_.empty() ? nullptr : owner;
  // Later pages and both refresh actions pass nullptr themselves; only the load from viewDidLoad
  // passes the screen.
  PmrRequest::postUrl(FeedsApi::growLists(nextID_), target,
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        if (const auto screen = weak.lock()) screen->applyPage(result);
                      });
}

void GrowViewController::applyPage(const TrellHTTPResult& result) {
  // Both refresh controls stop first, whatever the reply, so a failed pull does not stay
  // refreshing.
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  // Read before nextID_ changes below, since it decides between replacing and appending.
  const bool firstPage = nextID_ == 0;
  if (!PmrRequest::isOK(result, mTableView_)) {
    // On a failed first page, only a reply saying there are no records clears the list; any other
    // failure keeps the cached rows.
    if (firstPage && FeedsApi::saysNoRecords(replyBody(result))) datalist_.clear();
    mTableView_->reloadData();
    return;
  }
  if (firstPage) datalist_.clear();
  const FeedPage page = FeedsApi::growPage(result->body, firstPage);
  datalist_.insert(datalist_.end(), page.rows.begin(), page.rows.end());
  mTableView_->reloadData();

  // The reply's total is the next cursor: total 37 makes the next footer request growLists(37). No
  // total, or one below 1, gives 0, ends paging and marks the footer as having no more data.
  nextID_ = page.total.value_or(0);
  if (nextID_ < 1) {
    if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshingWithNoMoreData();
  } else {
    kit::RefreshFooter::install(*mTableView_,
                                kit::bindWeak(kit::sharedSelf(this), &GrowViewController::toFooterRereshing));
  }
}

void GrowViewController::toHeaderRereshing() {
  // Resetting the cursor makes applyPage treat the reply as the first page and replace every row;
  // kid info is fetched again too.
  nextID_ = 0;
  getDatalist(nullptr);
  getKidInfo();
}

void GrowViewController::toFooterRereshing() { getDatalist(nullptr); }

void GrowViewController::reloadRecord(std::int64_t recordId) {
  // Every row with this id is reloaded, so duplicates all refresh; a record not in the feed does
  // nothing.
  for (std::size_t row = 0; row < datalist_.size(); ++row) {
    if (datalist_[row]->integer("id") == recordId) {
      mTableView_->reloadRows({{0, static_cast<int>(row)}}, kit::TableViewRowAnimation::none);
    }
  }
}

void GrowViewController::removeRecord(std::int64_t recordId) {
  // Drops every row with this id, and reloads only if one went.
  const auto removed = std::erase_if(datalist_, [recordId](const auto& row) { return row->integer("id") == recordId; });
  if (removed > 0) mTableView_->reloadData();
}

int GrowViewController::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> GrowViewController::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                              const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<GrowCell>(tableView.dequeueReusableCell(GrowCell::reuseIdentifier));
  cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  cell->setViewController(kit::weakSelf(this));
  const auto& record = datalist_.at(static_cast<std::size_t>(indexPath.row));
  const auto weak = kit::weakSelf(this);
  // The comment action captures the record's id text, not the row, so it still targets the same
  // post after rows shift.
  cell->setCommentBlock([weak, recordId = record->text("id")] {
    if (const auto screen = weak.lock()) screen->commentBar_->openOnPost(recordId);
  });
  // Only the third argument, ease, is used to open the profile.
  cell->likerCommentView()->setNameClickAction([weak](const std::string&, const std::string&, const std::string& ease) {
    if (const auto screen = weak.lock()) openUserProfile(*screen, ease);
  });
  cell->likerCommentView()->setReplyerBlock([weak](const CommentModel& comment) {
    if (const auto screen = weak.lock()) screen->commentBar_->openOnComment(comment);
  });
  const FeedPost read = GrowCell::read(record);
  // The cell gets its row index and the layout rowLayouts_ makes from the read post at screen
  // width; heightForRowAtIndexPath asks the same cache with the raw record.
  cell->loadDataInfo(read, static_cast<std::size_t>(indexPath.row), rowLayouts_.of(read, kit::Device::screenWidth()));
  return cell;
}

double GrowViewController::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowLayouts_.of(datalist_.at(static_cast<std::size_t>(indexPath.row)), kit::Device::screenWidth()).height;
}

void GrowViewController::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto detail = std::make_shared<GrowDetailVC>();
  detail->setObj(datalist_.at(static_cast<std::size_t>(indexPath.row)));
  detail->setIds(static_cast<std::size_t>(indexPath.row));
  detail->setFlag(GrowDetailVC::fromFeed);
  if (const auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Any drag of the table closes the comment bar.
void GrowViewController::scrollViewWillBeginDragging(kit::ScrollView&) { commentBar_->close(); }
