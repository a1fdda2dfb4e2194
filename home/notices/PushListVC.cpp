/*
 * Shows the messages of one system channel as chat-style rows, read from the messaging service's
 * conversation rather than from an HTTP request. Each load marks the whole conversation read,
 * tells the message tab and the badge to refresh, then fetches kPageCount messages from the
 * nextMsgid_ anchor, sorts them newest first and appends them. A full page installs a load-more
 * footer, and a short page ends it. Row layouts come from PushRow, cached per message id, revision
 * and width. Tapping a row that has an extension opens its screen through onOpen_, or through
 * AdvertVC when onOpen_ is unset.
 */
#include "home/notices/PushListVC.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/context/AppContext.h"
#include "core/helpers/PmrNotifications.h"
#include "home/HomeApi.h"
#include "home/adverts/AdvertVC.h"
#include "home/notices/PushCell.h"
#include "home/notices/PushRow.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "services/Messaging.h"

namespace {

constexpr const char* kPushCellIdentifier = "Cell";
constexpr kit::Color kPushBackgroundColor = kit::Color::rgb(240, 240, 240);

struct Channel {
  const char* title;
  const char* avatar;
};

const Channel& channelOf(const std::string& chatter) {
  static const std::map<std::string, Channel> channels = {{"admin", {"系统消息", "msg_setting"}},
                                                          {"kindergarten", {"园区消息", "msg_home"}},
                                                          {"user", {"我的消息", "msg_user"}}};
  // Any chatter not in the map gets an empty title and the system avatar.
  static const Channel unknown{"", "msg_setting"};
  const auto found = channels.find(chatter);
  return found == channels.end() ? unknown : found->second;
}

}  // namespace

PushListVC::PushListVC(std::shared_ptr<services::Messaging> messaging)
    : messaging_(messaging ? std::move(messaging) : AppContext::current().systemMessages) {}

void PushListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  addSubviews();
  // Without a messaging service, conversation_ is not set, no page is loaded, and the list stays
  // empty.
  if (messaging_) conversation_ = messaging_->conversation(chatter_, services::ChatType::single, false);
  // Cleared before the first load; nextDatalist later sets it to the id of the last row.
  nextMsgid_.clear();
  loadMessageList();
}

void PushListVC::addSubviews() {
  setTitle(channelOf(chatter_).title);
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(kPushBackgroundColor);
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<PushCell>(kPushCellIdentifier);
  view()->addSubview(mTableView_);
}

void PushListVC::loadMessageList() {
  // This runs on every load, the first one and each load more.
  if (conversation_) conversation_->markAllMessagesAsRead();
  // The message tab reloads and the tab shell recounts its badge.
  auto& center = kit::NotificationCenter::defaultCenter();
  center.post(MessageListNotification, std::nullopt);
  center.post(SetupUnreadMessageCountNotification);
  std::vector<services::Message> page;
  if (conversation_) page = conversation_->loadMessages(nextMsgid_, kPageCount);
  // stable_sort keeps messages with equal timestamps in their loaded order. Rows are only
  // appended, so each page has to be newest first for the list to stay descending.
  std::stable_sort(page.begin(), page.end(),
                   [](const services::Message& a, const services::Message& b) { return a.timestamp > b.timestamp; });
  for (auto& message : page) datalist_.push_back(HomeApi::pushMessage(std::move(message)));
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  mTableView_->reloadData();
  // A page shorter than kPageCount means the conversation has no older messages.
  if (page.size() == kPageCount) {
    kit::RefreshFooter::install(*mTableView_, kit::bindWeak(this, &PushListVC::nextDatalist));
  } else if (auto footer = kit::RefreshFooter::of(*mTableView_)) {
    footer->endRefreshingWithNoMoreData();
  }
}

void PushListVC::nextDatalist() {
  // With no rows there is no anchor id, so load more does nothing.
  if (datalist_.empty()) return;
  // The last row is the oldest one shown, so the next page is asked from its id.
  nextMsgid_ = datalist_.back().message.messageId;
  loadMessageList();
}

const PushRow::Layout& PushListVC::rowLayout(const PushMessage& push) {
  const double width = kit::Device::screenWidth();
  // Keyed by message id, so the cached layout stays tied to the message whatever row it moves to.
  return rowLayouts_.layout(push.message.messageId, PushRow::revision(push), width,
                            [&] { return PushRow::layout(push, width); });
}

int PushListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> PushListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PushCell>(tableView.dequeueReusableCell(kPushCellIdentifier));
  const PushMessage& push = datalist_.at(static_cast<std::size_t>(indexPath.row));
  cell->show(push, rowLayout(push), channelOf(chatter_).avatar);
  return cell;
}

double PushListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  // Only the last row grows by kLastRowExtra, and the extra is added here rather than stored in
  // the cached layout, so it falls away when the row stops being last.
  const bool isLast = indexPath.row + 1 == static_cast<int>(datalist_.size());
  return rowLayout(datalist_.at(static_cast<std::size_t>(indexPath.row))).height +
         (isLast ? PushRow::kLastRowExtra : 0);
}

void PushListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& extension = datalist_.at(static_cast<std::size_t>(indexPath.row)).extension;
  // A row without an extension does nothing when tapped.
  if (!extension) return;
  const int code = extension->code;
  if (code == PushRow::kLastPlainCode) return;  // an HTML page is never opened from here
  // When onOpen_ is set, it receives the code and the resource, and AdvertVC is not used.
  if (onOpen_) return onOpen_(code, extension->res);
  AdvertVC::PushView(*this, code, kit::Value(extension->res));
}
