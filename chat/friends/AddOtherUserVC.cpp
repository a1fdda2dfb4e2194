/*
 * Builds the add-friend menu: a table under the shared phone-search header, with three fixed
 * invitation rows. On load it fetches the invitation content once and keeps it in shareDic_. A row
 * tap hands that content to the address-book screen, to QQ sharing or to WeChat sharing. Row
 * layout shrinks on screens 320 points wide or less. A search submit goes to PhoneSearchHeader,
 * and a flick of the table drops the keyboard.
 */
#include "chat/friends/AddOtherUserVC.h"

#include <array>
#include <tuple>

#include "chat/ChatApi.h"
#include "chat/friends/InvitContactVC.h"
#include "chat/search/PhoneSearchHeader.h"
#include "core/api/PmrRequest.h"
#include "core/records/ShareInfo.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

namespace {

struct AddRow {
  const char* name;
  const char* icon;
};

// Indexed by the table row, so the entry order must match the Row enum that
// didSelectRowAtIndexPath switches on.
constexpr std::array<AddRow, AddOtherUserVC::rowCount> kAddlist{{
    {"邀请通讯录好友", "msg_phone"},
    {"邀请QQ好友", "msg_qq"},
    {"邀请微信好友", "msg_wx"},
}};

// The same 320-point test picks the row height and the icon, label and arrow positions, so they
// change together.
bool isNarrowScreen() { return kit::Device::screenWidth() <= 320; }

}  // namespace

AddOtherUserVC::AddOtherUserVC() = default;

AddOtherUserVC::~AddOtherUserVC() = default;

void AddOtherUserVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("添加新朋友");
  hideKeyboardOnTap(view());
  // headView_ is read by scrollViewWillBeginDecelerating, so it is set here before the table goes
  // on screen.
  std::tie(mTableView_, headView_) = PhoneSearchHeader::makeTable(kit::sharedSelf(this));
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  view()->addSubview(mTableView_);
  getInvitContent();
}

// Without the content the invitations still open, empty.
void AddOtherUserVC::getInvitContent() {
  // The weak capture lets the screen close before the answer comes; a late answer then changes
  // nothing.
  PmrRequest::postUrl(ChatApi::shareInvit(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        auto self = weak.lock();
                        if (!self || !PmrRequest::isOK(result, nullptr)) return;
                        self->shareDic_ = ChatApi::invitation(result->body);
                      });
}

int AddOtherUserVC::numberOfRowsInSection(kit::TableView&, int) { return rowCount; }

std::shared_ptr<kit::TableViewCell> AddOtherUserVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                          const kit::IndexPath& indexPath) {
  const auto& row = kAddlist.at(static_cast<std::size_t>(indexPath.row));
  const bool narrow = isNarrowScreen();
  const double height = heightForRowAtIndexPath(tableView, indexPath);
  auto cell = std::make_shared<kit::TableViewCell>();
  const auto content = cell->contentView();
  // A top of 6 centres the icon in both cases: narrow (44 - 32) / 2 = 6, wide (48 - 36) / 2 = 6.
  const double iconSide = narrow ? 32 : 36;
  auto icon = std::make_shared<kit::ImageView>(kit::Rect{15, 6, iconSide, iconSide});
  icon->setImage(kit::Image::named(row.icon));
  content->addSubview(icon);
  auto name = std::make_shared<kit::Label>(kit::Rect{narrow ? 54.0 : 58.0, 0, 200, height});
  name->setFont(kit::Font::system(15));
  name->setTextColor(kit::Color::blackColor());
  name->setText(row.name);
  content->addSubview(name);
  // The 5 by 9 arrow ends 22 points from the right edge. Its y is the row height less 9, halved
  // and rounded down: 17 for 44 and 19 for 48.
  auto arrow =
      std::make_shared<kit::ImageView>(kit::Rect{tableView.frame().size.width - 27, narrow ? 17.0 : 19.0, 5, 9});
  arrow->setImage(kit::Image::named("arrow_right"));
  content->addSubview(arrow);
  return cell;
}

double AddOtherUserVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return isNarrowScreen() ? 44 : 48;
}

void AddOtherUserVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (indexPath.row) {
    case inviteContacts: {
      auto contacts = std::make_shared<InvitContactVC>();
      contacts->setSharedic(shareDic_);
      if (auto navigation = navigationController()) navigation->pushViewController(std::move(contacts), true);
      break;
    }
    case inviteQQ: ShareInfo::shareQQ(shareDic_); break;
    case inviteWeixin: ShareInfo::shareWeixin(shareDic_); break;
    default: break;
  }
}

void AddOtherUserVC::scrollViewWillBeginDecelerating(kit::ScrollView&) {
  headView_->searchBar()->resignFirstResponder();
}

void AddOtherUserVC::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  PhoneSearchHeader::openResults(*this, searchBar);
}
