/*
 * Runs one circle's post table. buildTable creates the table and its header, showCache fills list_
 * from the local store, and refresh and loadMore send the list request whose answer applyPage
 * merges into list_. Paging follows nextID_, the cursor taken from the total the server's page
 * reports. While nextID_ is 0, the next answer replaces the list instead of extending it. The
 * table reaches the feed only through weak pointers, and row taps, comment taps and scrolls go
 * back to the screen through the Actions callbacks.
 */
#include "feeds/circle/GroupFeed.h"

#include <utility>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "feeds/FeedsApi.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/LikerCommentView.h"
#include "home/adverts/AdvertVC.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "widgets/SXScrPageView.h"

GroupFeed::GroupFeed(std::string categ, std::weak_ptr<kit::ViewController> screen, Actions actions)
    : categ_(std::move(categ)), screen_(std::move(screen)), actions_(std::move(actions)) {}

void GroupFeed::buildTable(kit::Rect frame, const std::string& placeholderImage, const kit::Value& adverts) {
  tableView_ = std::make_shared<kit::TableView>(frame, kit::TableViewStyle::plain);
  // shared_from_this throws std::bad_weak_ptr unless the feed is already owned by a shared_ptr;
  // GroupHomeVC creates it with make_shared.
  const auto self = shared_from_this();
  // The links are weak because the feed owns the table; strong links back would form a cycle that
  // keeps both alive.
  tableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  tableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  tableView_->setTableFooterView(std::make_shared<kit::View>());
  tableView_->registerCell(GroupCell::reuseIdentifier, [] { return std::make_shared<GroupCell>(); });
  // Pull-to-refresh is bound weakly, so the installed header never keeps the feed alive.
  kit::RefreshHeader::install(*tableView_, kit::bindWeak(self, &GroupFeed::refresh));

  const double width = frame.size.width;
  // The header is one third of the width tall: a 375-point width gives a 125-point header.
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0.33 * width});
  FuncPublic::createImageView(header, placeholderImage, header->bounds());
  // The banner is added only for a non-empty array; otherwise the header shows just the
  // placeholder image.
  if (adverts.is_array() && !adverts.empty())
    header->addSubview(
        SXScrPageView::direcWithtFrame(header->bounds(), adverts, AdvertVC::bannerTaps(screen_, adverts)));
  tableView_->setTableHeaderView(header);
}

void GroupFeed::showCache() {
  // Fetches at most cachedRowsShown (10) cached posts of this circle for the logged-in user,
  // newest add_time first.
  list_ = kit::Store::defaultStore().fetch(kit::FetchRequest(GroupModel::entity())
                                               .where({"categ=%@ and mr_user=%@", categ_, UserData::getUserID()})
                                               .sortBy("add_time", false)
                                               .limit(cachedRowsShown));
  if (!list_.empty()) {
    // Once cached rows exist to show, hides the message label that PmrRequest tags, if the table
    // holds one.
    if (const auto failure = tableView_->viewWithTag(PmrRequest::messageLabelTag)) failure->setHidden(true);
  }
  tableView_->reloadData();
}

void GroupFeed::refreshIfOnFirstPage() {
  // Both counters at 0 mean no page has moved the cursor yet. After a refresh that returned a
  // positive total, or after any loadMore, switching back to this tab does not reload.
  if (pageIndex_ == 0 && nextID_ == 0) refresh();
}

void GroupFeed::refresh() {
  // Resetting the cursor asks for the newest page and makes applyPage replace list_ rather than
  // append to it.
  nextID_ = 0;
  pageIndex_ = 0;
  requestPage();
}

void GroupFeed::loadMore() {
  // pageIndex_ only tells circlePage whether this is the first page; the request itself is keyed
  // by nextID_.
  ++pageIndex_;
  requestPage();
}

void GroupFeed::requestPage() {
  // A feed destroyed before the answer arrives simply drops the answer instead of touching its
  // freed table.
  std::weak_ptr<GroupFeed> weak = weak_from_this();
  PmrRequest::postUrl(FeedsApi::groupLists(nextID_, categ_), nullptr, [weak](const TrellHTTPResult& result) {
    if (const auto feed = weak.lock()) feed->applyPage(result);
  });
}

void GroupFeed::applyPage(const TrellHTTPResult& result) {
  // Both spinners stop before anything else, whatever the result.
  if (auto header = kit::RefreshHeader::of(*tableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*tableView_)) footer->endRefreshing();
  if (!PmrRequest::isOK(result, tableView_)) {
    // A school feed that failed to refresh shows nothing rather than rows it could not confirm.
    if (categ_ == "school" && nextID_ == 0) list_.clear();
    tableView_->reloadData();
    return;
  }
  // After a refresh, nextID_ is 0, so the answer replaces the list. A loadMore with nextID_ at 57
  // appends after the rows already shown.
  if (nextID_ == 0) list_.clear();
  const FeedPage page = FeedsApi::circlePage(result->body, categ_, pageIndex_ == 0);
  list_.insert(list_.end(), page.rows.begin(), page.rows.end());
  tableView_->reloadData();

  // With no total in the answer, the cursor and the footer stay as they were.
  if (!page.total) return;
  nextID_ = *page.total;
  // A total below 1 ends paging. nextID_ is then 0 or less, so the next answer replaces the list,
  // and a total of exactly 0 lets refreshIfOnFirstPage refresh again.
  if (nextID_ < 1) {
    if (auto footer = kit::RefreshFooter::of(*tableView_)) footer->endRefreshingWithNoMoreData();
  } else {
    // The footer is installed again each time a positive cursor arrives; loadMore is bound weakly.
    kit::RefreshFooter::install(*tableView_, kit::bindWeak(shared_from_this(), &GroupFeed::loadMore));
  }
}

std::optional<std::size_t> GroupFeed::rowOf(std::int64_t postId) const {
  // Linear scan that returns the first row whose "id" matches.
  for (std::size_t row = 0; row < list_.size(); ++row) {
    if (list_[row]->integer("id") == postId) return row;
  }
  return std::nullopt;
}

void GroupFeed::reloadPost(std::int64_t postId) {
  if (const auto row = rowOf(postId)) {
    // The table has a single section. A post this feed does not list is ignored.
    tableView_->reloadRows({{0, static_cast<int>(*row)}}, kit::TableViewRowAnimation::none);
  }
}

void GroupFeed::removePost(std::int64_t postId) {
  if (const auto row = rowOf(postId)) {
    // Erases the row and then reloads the whole table, so the row indexes the cells were given
    // stay in step with list_.
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(*row));
    tableView_->reloadData();
  }
}

int GroupFeed::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(list_.size()); }

std::shared_ptr<kit::TableViewCell> GroupFeed::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
  // The cast relies on buildTable having registered GroupCell under this identifier.
  auto cell = std::static_pointer_cast<GroupCell>(tableView.dequeueReusableCell(GroupCell::reuseIdentifier));
  cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  cell->setViewController(screen_);
  const auto post = list_.at(static_cast<std::size_t>(indexPath.row));
  // Each closure holds its own copy of the callbacks, not a pointer into the feed, so a reused
  // cell never reaches back into the feed.
  Actions actions = actions_;
  cell->setCommentBlock([actions, post](kit::Button&) {
    if (actions.commentOnPost) actions.commentOnPost(post);
  });
  cell->likerCommentView()->setNameClickAction(
      [actions](const std::string&, const std::string&, const std::string& ease) {
        if (actions.nameTapped) actions.nameTapped(ease);
      });
  cell->likerCommentView()->setReplyerBlock([actions](const CommentModel& comment) {
    if (actions.commentTapped) actions.commentTapped(comment);
  });
  const FeedPost read = GroupCell::read(post);
  // The layout is computed from the screen width and cached in rowLayouts_, the same cache that
  // heightForRowAtIndexPath reads.
  cell->loadDataInfo(read, static_cast<std::size_t>(indexPath.row), rowLayouts_.of(read, kit::Device::screenWidth()));
  return cell;
}

double GroupFeed::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  // at() throws if the table asks for a row past list_.
  return rowLayouts_.of(list_.at(static_cast<std::size_t>(indexPath.row)), kit::Device::screenWidth()).height;
}

void GroupFeed::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // Deselects at once, so the tapped row does not stay highlighted while the screen opens the
  // post.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (actions_.postTapped) {
    actions_.postTapped(list_.at(static_cast<std::size_t>(indexPath.row)), static_cast<std::size_t>(indexPath.row));
  }
}

void GroupFeed::scrollViewWillBeginDragging(kit::ScrollView&) {
  // Both the start of a drag and the start of deceleration report a scroll, so the screen can
  // close its comment input either way.
  if (actions_.scrolled) actions_.scrolled();
}

void GroupFeed::scrollViewWillBeginDecelerating(kit::ScrollView&) {
  if (actions_.scrolled) actions_.scrolled();
}
