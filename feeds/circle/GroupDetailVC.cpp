#include "feeds/circle/GroupDetailVC.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/KeyboardFollower.h"
#include "feeds/UserProfileLink.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/GroupCommentBar.h"
#include "feeds/comments/GroupCommentCell.h"
#include "feeds/comments/LikerCommentView.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "services/chatkit/ChatInputToolbar.h"

namespace {

double barHeight() { return kit::Device::screenWidth() > 320 ? 48 : 44; }
double listHeight() { return kit::Device::screenHeight() - 64 - barHeight(); }

}  // namespace

GroupDetailVC::GroupDetailVC() { setTitle(screenTitle); }

void GroupDetailVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  addTableWithComment();
  if (obj_) {
    headView();
    showCachedComments();
  } else {
    getGroupDetail();
  }
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(this, GroupDetailNotification, [this](const kit::Notification&) { headView(); });
  center.addObserver(this, kit::KeyboardWillChangeFrameNotification,
                     [this](const kit::Notification& notification) { keyboardWasShown(notification); });
  center.addObserver(this, kit::KeyboardWillHideNotification,
                     [this](const kit::Notification&) { commentBar_->saveComment(); });
}

void GroupDetailVC::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  services::ChatInputToolbar::toChange();
}

void GroupDetailVC::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  services::ChatInputToolbar::toChange();
}

void GroupDetailVC::addTableWithComment() {
  const double width = kit::Device::screenWidth();
  tableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, listHeight()}, kit::TableViewStyle::plain);
  const auto self = kit::sharedSelf(this);
  tableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  tableView_->setBackgroundColor(kit::Color::rgb(243, 243, 243));
  tableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  tableView_->registerCell(GroupCommentCell::reuseIdentifier, [] { return std::make_shared<GroupCommentCell>(); });
  kit::RefreshHeader::install(*tableView_, kit::bindWeak(self, &GroupDetailVC::toHeaderRereshing));
  view()->addSubview(tableView_);

  commentBar_ =
      std::make_shared<GroupCommentBar>(GroupCommentBar::Screen::detail, std::weak_ptr<kit::ViewController>(self));
  commentBar_->setShownPost(groupID_);
  commentBar_->setCommentSaved(kit::bindWeak(self, &GroupDetailVC::commentStored));
  commentBar_->setCommentDeleted(kit::bindWeak(self, &GroupDetailVC::commentDeleted));
  view()->addSubview(commentBar_->makeToolbar({0, listHeight(), width, barHeight()}));
}

void GroupDetailVC::headView() {
  if (!obj_) return;
  groupID_ = obj_->text("id");
  commentBar_->setShownPost(groupID_);
  if (!headerCell_) {
    headerCell_ = std::make_shared<GroupCell>();
    headerCell_->setFlag(GroupCell::detailHeader);
    headerCell_->setViewController(std::weak_ptr<kit::ViewController>(kit::sharedSelf(this)));
    headerCell_->setBackgroundColor(kit::Color::rgb(255, 255, 255));
    auto weak = kit::weakSelf(this);
    headerCell_->likerCommentView()->setNameClickAction(
        [weak](const std::string&, const std::string&, const std::string& easeName) {
          if (const auto screen = weak.lock()) screen->openProfile(easeName);
        });
  }
  headerCell_->loadDataInfo(obj_, ids_);
  // Set again so that the table takes the header's new height.
  tableView_->setTableHeaderView(headerCell_);
}

void GroupDetailVC::showCachedComments() {
  datalist_ = kit::Store::defaultStore().fetch(
      kit::FetchRequest(GroupComment::entity()).where({"group_id == %@", groupID_}).sortBy("add_time", true));
  tableView_->reloadData();
}

void GroupDetailVC::getGroupDetail() {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(FeedsApi::detail(groupID_), nullptr, [weak](const TrellHTTPResult& result) {
    const auto screen = weak.lock();
    const bool ok = PmrRequest::isOK(result, nullptr);
    if (ok) {
      const auto post = FeedsApi::post(result->body);
      if (screen) {
        screen->obj_ = post;
        screen->headView();
      }
    } else if (screen && FeedsApi::saysPostGone(replyBody(result))) {
      GroupModel::deleteGroupByid(std::strtoll(screen->groupID_.c_str(), nullptr, 10));
    }
    if (screen) screen->getCommentList();
  });
}

void GroupDetailVC::getCommentList() {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(FeedsApi::comments(groupID_, pageindex_ + 1), nullptr, [weak](const TrellHTTPResult& result) {
    if (const auto screen = weak.lock()) screen->applyCommentPage(result);
  });
}

void GroupDetailVC::applyCommentPage(const TrellHTTPResult& result) {
  if (auto header = kit::RefreshHeader::of(*tableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*tableView_)) footer->endRefreshing();
  if (!PmrRequest::isOK(result, tableView_)) {
    tableView_->reloadData();
    return;
  }
  if (pageindex_ == 0) datalist_.clear();
  const FeedPage page = FeedsApi::commentPage(result->body);
  datalist_.insert(datalist_.end(), page.rows.begin(), page.rows.end());
  tableView_->reloadData();
  const std::int64_t total = page.total.value_or(0);
  if (pageindex_ + 1 < total) {
    kit::RefreshFooter::install(*tableView_, kit::bindWeak(kit::sharedSelf(this), &GroupDetailVC::toFooterRereshing));
  } else if (auto footer = kit::RefreshFooter::of(*tableView_)) {
    footer->endRefreshingWithNoMoreData();
  }
}

void GroupDetailVC::toHeaderRereshing() {
  pageindex_ = 0;
  getGroupDetail();
}

void GroupDetailVC::toFooterRereshing() {
  ++pageindex_;
  getCommentList();
}

int GroupDetailVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> GroupDetailVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
  auto cell =
      std::static_pointer_cast<GroupCommentCell>(tableView.dequeueReusableCell(GroupCommentCell::reuseIdentifier));
  cell->setBackgroundColor(kit::Color::clearColor());
  auto weak = kit::weakSelf(this);
  const kit::Row& comment = *datalist_.at(static_cast<std::size_t>(indexPath.row));
  cell->show(comment, rowLayouts_.of(comment, kit::Device::screenWidth()), [weak](const std::string& easeName) {
    if (const auto screen = weak.lock()) screen->openProfile(easeName);
  });
  return cell;
}

double GroupDetailVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowLayouts_.of(*datalist_.at(static_cast<std::size_t>(indexPath.row)), kit::Device::screenWidth()).height;
}

void GroupDetailVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  commentBar_->saveComment();
  commentBar_->openOnComment(CommentModel::initWithEntity(*datalist_.at(static_cast<std::size_t>(indexPath.row))));
}

void GroupDetailVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { commentBar_->close(); }

void GroupDetailVC::keyboardWasShown(const kit::Notification& notification) {
  followKeyboard(*tableView_, notification);
}

void GroupDetailVC::commentStored(const std::shared_ptr<kit::Row>& comment) {
  datalist_.push_back(comment);
  headView();  // its comment count follows the cache
  tableView_->reloadData();
  tableView_->scrollToRowAtIndexPath({0, static_cast<int>(datalist_.size()) - 1}, kit::TableViewScrollPosition::bottom,
                                     false);
}

void GroupDetailVC::commentDeleted(const std::string& commentId) {
  std::erase_if(datalist_, [&](const auto& row) { return row->text("id") == commentId; });
  headView();
  tableView_->reloadData();
}

void GroupDetailVC::openProfile(const std::string& easeName) { openUserProfile(*this, easeName); }
