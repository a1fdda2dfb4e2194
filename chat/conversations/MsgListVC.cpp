/*
 * Runs the message tab. It shows a table of MsgCell rows fed from a ConversationOrder, which
 * mirrors the messaging client's conversations. The tab also has a refresh header, a tip shown
 * when the list is empty, and a contacts button carrying the friend-request badge. viewDidLoad
 * builds the table before the tips view, which reads the table's frame, then loads the list and
 * subscribes to two notifications. A message-list notification carrying conversation ids moves
 * only those rows; one carrying nothing rebuilds the whole list, as a pull to refresh does. Each
 * change to datalist_ comes before the matching table row change, so the table's row count matches
 * the list.
 */
#include "chat/conversations/MsgListVC.h"

#include <any>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chat/ChatLinks.h"
#include "chat/conversations/MsgCell.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "chat/conversations/ReservedSenders.h"
#include "chat/friends/FriendRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "home/notices/PushListVC.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "services/Messaging.h"
#include "widgets/AppColors.h"

namespace {

constexpr kit::Color kBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kBrandBlue = kit::Color::rgb(78, 157, 254);
constexpr const char* kSendButtonTitle = "去发消息";

// Every row lives in section 0; numberOfRowsInSection ignores the section it is given.
kit::IndexPath rowAt(std::size_t index) { return kit::IndexPath::forRow(static_cast<int>(index), 0); }

}  // namespace

// Delegates to the other constructor with the current application context's client. A null client
// leaves the list empty and skips the messaging calls.
MsgListVC::MsgListVC() : MsgListVC(AppContext::current().systemMessages) {}

MsgListVC::MsgListVC(std::shared_ptr<services::Messaging> messaging) : messaging_(std::move(messaging)) {
  setTitle("消息");
}

MsgListVC::~MsgListVC() = default;

// Order matters: the tips view sizes itself from the table's frame, and updateContactNum and
// refMessageList need the badge label and the table to exist. The empty-conversation cleanup comes
// last, after the first list has been built.
void MsgListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setupTable();
  setupTipsView();
  setupContactButton();
  updateContactNum();
  refMessageList();
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(this, MessageListNotification,
                     [this](const std::optional<NewMessagesLanded>& landed) { messageListChanged(landed); });
  center.addObserver(this, ContactNumNotification, [this](const kit::Notification&) { updateContactNum(); });
  removeEmptyConversationsFromDB();
}

void MsgListVC::setupTable() {
  const auto self = kit::sharedSelf(this);
  // The table is the full screen width and 114 points (64 plus 50) shorter than the screen. Data
  // source and delegate are held weakly, so the table does not keep this controller alive. The
  // refresh header reaches refMessageList through a weak binding for the same reason.
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64 - 50}, kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(kBackground);
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<MsgCell>(MsgCell::reuseIdentifier);
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &MsgListVC::refMessageList));
  view()->addSubview(mTableView_);
}

void MsgListVC::setupTipsView() {
  const auto frame = mTableView_->frame();
  const double width = frame.size.width;
  const double h = frame.size.height;
  // The tip fills the table's frame and starts hidden; listCountChanged shows it when the list is
  // empty. With a height of 500, the image sits at y 75 and is 250 tall, and the button sits at y
  // 382.5, 42.5 tall, with a corner radius of 12.75.
  tipsView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, h});
  tipsView_->setBackgroundColor(kit::Color::clearColor());
  tipsView_->setHidden(true);
  auto image = std::make_shared<kit::ImageView>(kit::Rect{0, 0.15 * h, width - 10, 0.5 * h});
  image->setImage(kit::Image::named("cm_empty"));
  image->setContentMode(kit::ContentMode::scaleAspectFit);
  tipsView_->addSubview(image);

  const auto font = kit::Font::system(14);
  // The button is the measured title width, rounded up, plus 50, and it is centred. A 56-point
  // title on a 320-point table gives a 106-point button at x 107.
  const double titleWidth = std::ceil(kit::TextLayout(kSendButtonTitle, font).measure({1e6, 35}).width);
  const double buttonWidth = titleWidth + 50;
  auto button = std::make_shared<kit::Button>(kit::Rect{(width - buttonWidth) / 2, 0.765 * h, buttonWidth, 0.085 * h},
                                              kit::ButtonType::custom);
  button->setTitle(kSendButtonTitle);
  button->setTitleColor(kBrandBlue);
  button->setFont(font);
  button->setBorderWidth(1);
  button->setBorderColor(kBrandBlue);
  button->setCornerRadius(0.0255 * h);
  button->setClipsToBounds(true);
  // Like the navigation bar button, this opens the contact list.
  button->addTarget(kit::sharedSelf(this), &MsgListVC::clickContactList, kit::ControlEvent::touchUpInside);
  tipsView_->addSubview(button);
  mTableView_->addSubview(tipsView_);
}

void MsgListVC::setupContactButton() {
  auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, 20, 30}, kit::ButtonType::custom);
  button->setImage(kit::Image::named("contact_icon"));
  button->addTarget(kit::sharedSelf(this), &MsgListVC::clickContactList, kit::ControlEvent::touchUpInside);
  // The badge overlaps the icon's right side at x 12 and starts hidden; updateContactNum fills it
  // through FuncPublic::setLabel with the friend-request count.
  numlab_ = std::make_shared<kit::Label>(kit::Rect{12, 0, 16, 16});
  numlab_->setTextColor(kit::Color::whiteColor());
  numlab_->setFont(kit::Font::system(10));
  numlab_->setTextAlignment(kit::TextAlignment::center);
  numlab_->setBackgroundColor(app_colors::badgeColor);
  numlab_->setClipsToBounds(true);
  numlab_->setHidden(true);
  button->addSubview(numlab_);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withCustomView(button));
}

// With ids, only those rows move. A notification with no payload, as the chat screen posts when it
// closes or sends, rebuilds everything.
void MsgListVC::messageListChanged(const std::optional<NewMessagesLanded>& landed) {
  if (landed) {
    showNewMessages(landed->conversationIds);
  } else {
    refMessageList();
  }
}

void MsgListVC::refMessageList() {
  // Replaces the whole list with a fresh ordering of the client's conversations, or with an empty
  // one when there is no client. This is also the refresh header's action, so it ends the refresh
  // before reloading. The table checks cover calls made before viewDidLoad.
  datalist_ = messaging_ ? ConversationOrder(messaging_->conversations()) : ConversationOrder();
  if (mTableView_) {
    if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
    mTableView_->reloadData();
  }
  listCountChanged();
}

// A new message changes its own conversation only: the other rows keep what they show.
void MsgListVC::showNewMessages(const std::vector<std::string>& conversationIds) {
  for (const auto& id : conversationIds) showNewMessages(id);
  // The tip and the unread count are updated once, after every id has been placed.
  listCountChanged();
}

void MsgListVC::showNewMessages(const std::string& conversationId) {
  std::shared_ptr<services::Conversation> conversation;
  // Worked case: rows A, B, C and a message for C. C is found at index 2, taken out, and its row
  // deleted. ConversationOrder::insert then gives its new index, say 0, where its row is inserted,
  // leaving C, A, B. Deleting before inserting keeps the table's row count equal to datalist_ at
  // each step. A repeated id just moves the same conversation again.
  const auto kept = datalist_.indexOf(conversationId);
  if (kept) {
    conversation = datalist_[*kept].conversation;
    datalist_.erase(*kept);
    if (mTableView_) mTableView_->deleteRows({rowAt(*kept)}, kit::TableViewRowAnimation::none);
  } else if (messaging_) {
    // An existing conversation keeps its own type.
    conversation = messaging_->conversation(conversationId, services::ChatType::single, false);
  }
  // An id that is neither listed nor known to the client changes nothing.
  if (!conversation) return;
  const std::size_t placed = datalist_.insert(std::move(conversation));
  if (mTableView_) mTableView_->insertRows({rowAt(placed)}, kit::TableViewRowAnimation::none);
}

void MsgListVC::listCountChanged() {
  // Shows the empty-list tip only when no conversation is listed, then asks for the unread total
  // to be recomputed.
  if (tipsView_) tipsView_->setHidden(!datalist_.empty());
  kit::NotificationCenter::defaultCenter().post(SetupUnreadMessageCountNotification);
}

std::vector<std::shared_ptr<services::Conversation>> MsgListVC::datalist() const {
  // Copies the conversation pointers in row order; an empty list gives an empty vector.
  std::vector<std::shared_ptr<services::Conversation>> conversations;
  conversations.reserve(datalist_.size());
  for (const auto& listed : datalist_.rows()) conversations.push_back(listed.conversation);
  return conversations;
}

void MsgListVC::updateContactNum() {
  if (numlab_) FuncPublic::setLabel(numlab_, FriendRequest::numberRequest());
}

// The rows built before this stay until the next rebuild, as they were drawn.
void MsgListVC::removeEmptyConversationsFromDB() {
  if (!messaging_) return;
  std::vector<std::string> emptyOnes;
  for (const auto& conversation : messaging_->conversations()) {
    // A conversation without a latest message, and any chat room, is dropped from the client; all
    // of them are removed in one call.
    if (!conversation->latestMessage() || conversation->type() == services::ChatType::chatRoom) {
      emptyOnes.push_back(conversation->chatter());
    }
  }
  if (!emptyOnes.empty()) messaging_->removeConversations(emptyOnes, true);
}

void MsgListVC::clickContactList() { openContactList(*this); }

int MsgListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> MsgListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
  // Reuses the cell class registered under MsgCell::reuseIdentifier in setupTable and fills it
  // from the row's listed conversation; at() throws for a row past the list.
  auto cell = std::dynamic_pointer_cast<MsgCell>(tableView.dequeueReusableCell(MsgCell::reuseIdentifier, indexPath));
  cell->loadDataInfo(datalist_.rows().at(static_cast<std::size_t>(indexPath.row)), indexPath.row);
  return cell;
}

bool MsgListVC::canEditRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return true; }

void MsgListVC::commitEditingStyle(kit::TableView& tableView, kit::TableViewCellEditingStyle style,
                                   const kit::IndexPath& indexPath) {
  // Only deletion is handled, and a row past the list is ignored. The conversation goes from the
  // client first, then from datalist_, and only then is the row deleted, so the table's recount
  // matches.
  if (style != kit::TableViewCellEditingStyle::remove) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= datalist_.size()) return;
  if (messaging_) messaging_->removeConversations({datalist_[row].conversation->chatter()}, true);
  datalist_.erase(row);
  tableView.deleteRows({indexPath}, kit::TableViewRowAnimation::fade);
  tipsView_->setHidden(!datalist_.empty());
}

double MsgListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return MsgCell::rowHeight; }

void MsgListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // Deselects at once. A row past the list, or a controller outside a navigation stack, then does
  // nothing.
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto navigation = navigationController();
  if (row >= datalist_.size() || !navigation) return;
  const auto& conversation = *datalist_[row].conversation;
  // A reserved sender opens its push list instead of a chat.
  if (ReservedSender::isReserved(conversation.chatter())) {
    auto channel = std::make_shared<PushListVC>(messaging_);
    channel->setChatter(conversation.chatter());
    navigation->pushViewController(std::move(channel), true);
    return;
  }
  auto chat = std::make_shared<PmrChatDetailVC>(messaging_, conversation.chatter(), conversation.type());
  // The chat's title is the name the row's cell shows. If the table gives no MsgCell for the row,
  // the title is empty.
  const auto cell = std::dynamic_pointer_cast<MsgCell>(tableView.cellForRowAtIndexPath(indexPath));
  chat->setTitle(cell ? cell->nickLab()->text() : std::string());
  navigation->pushViewController(std::move(chat), true);
}

std::string MsgListVC::titleForDeleteConfirmationButtonForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return "删除";
}
