/*
 * Runs the growth detail screen: the record, drawn by a GrowCell set as the table header, over a
 * list of its comments with a comment bar beneath. The record comes from obj_ when it is set,
 * otherwise from the server. Either way, headView re-reads it from the store by grow_id_ before
 * drawing. The comments are fetched from the store once and then change only through the bar's
 * saved and deleted callbacks. Notifications redraw the header after a praise and move the list
 * with the keyboard. viewDidLoad builds the views before loading data, since both depend on
 * mTableView_ and commentBar_.
 */
#include "feeds/grow/GrowDetailVC.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/KeyboardFollower.h"
#include "feeds/UserProfileLink.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/GroupCommentBar.h"
#include "feeds/comments/GroupCommentCell.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "services/chatkit/ChatInputToolbar.h"

namespace {

// The bar is 48 high on screens wider than 320, and 44 otherwise.
double barHeight() { return kit::Device::screenWidth() > 320 ? 48 : 44; }
// The comment bar's toolbar is placed starting at this height, directly under the list.
double listHeight() { return kit::Device::screenHeight() - 64 - 50; }

}  // namespace

GrowDetailVC::GrowDetailVC() { setTitle(screenTitle); }

void GrowDetailVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // When the screen was given only a record, that record's id becomes grow_id_.
  if (FuncPublic::isEmpty(grow_id_) && obj_) grow_id_ = obj_->text("id");
  showGrawView();
  kit::EndEditingTap::install(view());
  showLocalData();
  getDetailData();
  auto& center = kit::NotificationCenter::defaultCenter();
  // GrowCell::clickDianzan posts this after a successful praise, so the header redraws with the
  // new praise.
  center.addObserver(this, GrowDetailNotification, [this](const kit::Notification&) { headView(); });
  center.addObserver(this, kit::KeyboardWillChangeFrameNotification,
                     [this](const kit::Notification& notification) { followKeyboard(*mTableView_, notification); });
  center.addObserver(this, kit::KeyboardWillHideNotification,
                     [this](const kit::Notification&) { commentBar_->saveComment(); });
}

void GrowDetailVC::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  services::ChatInputToolbar::toChange();
}

void GrowDetailVC::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  services::ChatInputToolbar::toChange();
}

void GrowDetailVC::showGrawView() {
  setTitle(screenTitle);
  const double width = kit::Device::screenWidth();
  mTableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, listHeight()}, kit::TableViewStyle::plain);
  const auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(kit::Color::rgb(243, 243, 243));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->registerCell(GroupCommentCell::reuseIdentifier, [] { return std::make_shared<GroupCommentCell>(); });
  view()->addSubview(mTableView_);

  // The bar holds the screen only weakly.
  commentBar_ =
      std::make_shared<GroupCommentBar>(GroupCommentBar::Screen::growDetail, std::weak_ptr<kit::ViewController>(self));
  commentBar_->setCommentSaved(kit::bindWeak(self, &GrowDetailVC::commentStored));
  commentBar_->setCommentDeleted(kit::bindWeak(self, &GrowDetailVC::commentDeleted));
  view()->addSubview(commentBar_->makeToolbar({0, listHeight(), width, barHeight()}));
}

// The comments are read from the cache this once; afterwards only this screen's own sends and
// deletes change the list.
void GrowDetailVC::showLocalData() {
  datalist_ = kit::Store::defaultStore().fetch(
      kit::FetchRequest(GrowComment::entity()).where({"growup_id == %@", grow_id_}).sortBy("add_time", true));
  mTableView_->reloadData();
}

void GrowDetailVC::getDetailData() {
  // With a record already at hand no request is made, but the header is still drawn from the
  // store.
  if (obj_) {
    headView();
    return;
  }
  PmrRequest::postUrl(FeedsApi::growDetail(grow_id_), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        const auto screen = weak.lock();
                        // A closed screen or a failed reply drops the result.
                        if (!screen || !PmrRequest::isOK(result, screen->mTableView_)) return;
                        // headView reads from the store, not from obj_, so the header appears only
                        // if the record is stored there.
                        screen->obj_ = FeedsApi::growRecord(result->body);
                        screen->headView();
                      });
}

void GrowDetailVC::headView() {
  auto record = kit::Store::defaultStore().findFirst(
      GrowModel::entity(), {"id == %@", static_cast<std::int64_t>(std::strtoll(grow_id_.c_str(), nullptr, 10))});
  if (!record) return;
  obj_ = record;
  commentBar_->setShownPost(record->text("id"));
  // The header cell is created once and refilled on each redraw, so flag_ is copied into it only
  // when it is first made.
  if (!headerCell_) {
    headerCell_ = std::make_shared<GrowCell>();
    headerCell_->setFlag(flag_);
    headerCell_->setViewController(std::weak_ptr<kit::ViewController>(kit::sharedSelf(this)));
    headerCell_->setBackgroundColor(kit::Color::rgb(255, 255, 255));
    headerCell_->likerCommentView()->setNameClickAction(
        [weak = kit::weakSelf(this)](const std::string&, const std::string&, const std::string& easeName) {
          if (const auto screen = weak.lock()) screen->openProfile(easeName);
        });
  }
  headerCell_->loadDataInfo(record, ids_);
  // Set again so that the table takes the header's new height.
  mTableView_->setTableHeaderView(headerCell_);
}

int GrowDetailVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> GrowDetailVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                        const kit::IndexPath& indexPath) {
  auto cell =
      std::static_pointer_cast<GroupCommentCell>(tableView.dequeueReusableCell(GroupCommentCell::reuseIdentifier));
  cell->setBackgroundColor(kit::Color::clearColor());
  cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const kit::Row& comment = *datalist_.at(static_cast<std::size_t>(indexPath.row));
  // Row layouts come from the cache by comment and screen width, shared with the height callback.
  cell->showGrow(comment, rowLayouts_.of(comment, kit::Device::screenWidth()),
                 [weak = kit::weakSelf(this)](const std::string& easeName) {
                   if (const auto screen = weak.lock()) screen->openProfile(easeName);
                 });
  return cell;
}

double GrowDetailVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowLayouts_.of(*datalist_.at(static_cast<std::size_t>(indexPath.row)), kit::Device::screenWidth()).height;
}

void GrowDetailVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Tapping a comment opens the bar on that comment.
  commentBar_->openOnComment(CommentModel::initWithGrowEntity(*datalist_.at(static_cast<std::size_t>(indexPath.row))));
}

// Any scroll that starts decelerating closes the comment bar.
void GrowDetailVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { commentBar_->close(); }

void GrowDetailVC::commentStored(const std::shared_ptr<kit::Row>& comment) {
  // The new comment goes last and the list scrolls to it; datalist_ is non-empty here, so the row
  // index is at least 0.
  datalist_.push_back(comment);
  mTableView_->reloadData();
  mTableView_->scrollToRowAtIndexPath({0, static_cast<int>(datalist_.size()) - 1}, kit::TableViewScrollPosition::bottom,
                                      false);
}

void GrowDetailVC::commentDeleted(const std::string& commentId) {
  // Removes every comment whose id matches.
  std::erase_if(datalist_, [&](const auto& row) { return row->text("id") == commentId; });
  mTableView_->reloadData();
}

void GrowDetailVC::openProfile(const std::string& easeName) { openUserProfile(*this, easeName); }
