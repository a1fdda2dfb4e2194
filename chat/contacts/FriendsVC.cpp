#include "chat/contacts/FriendsVC.h"

#include <optional>
#include <string>
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "home/profile/ParentDetailVC.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "services/ImageLoader.h"

namespace {

constexpr double kRelativeRowHeight = 56;

// The parent details of the parents mode.
std::shared_ptr<kit::ViewController> makeParentDetail(const std::string& parentId) {
  auto detail = std::make_shared<ParentDetailVC>();
  detail->setParent_id(parentId);
  return detail;
}

double parentRowHeight() { return kit::Device::screenWidth() <= 320 ? 44 : 48; }

std::shared_ptr<kit::Label> nameLabel(kit::Rect frame, const std::string& text) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(kit::Font::system(15));
  label->setTextColor(kit::Color::blackColor());
  label->setText(text);
  return label;
}

std::shared_ptr<kit::ImageView> avatar(const FamilyMember& member) {
  auto image = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36});
  image->setCornerRadius(5);
  image->setClipsToBounds(true);
  auto placeholder = kit::Image::named(FuncPublic::setUhead(member.sex));
  const auto loader = AppContext::current().imageLoader;
  const auto url = FuncPublic::isEmpty(member.headerpic) ? std::nullopt : FuncPublic::fileUrl(member.headerpic);
  if (loader && url) {
    loader->setImage(*image, *url, std::move(placeholder));
  } else {
    image->setImage(std::move(placeholder));
  }
  return image;
}

}  // namespace

FriendsVC::FriendsVC() = default;

FriendsVC::~FriendsVC() = default;

void FriendsVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  getFriends();
  const auto self = kit::sharedSelf(this);
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  view()->addSubview(mTableView_);
}

// A refusal keeps the list as it was and shows its message in the table.
void FriendsVC::getFriends() {
  PmrRequest::postUrl(listsParents() ? ChatApi::userParents() : ChatApi::userFriends(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        auto self = weak.lock();
                        if (!self || !self->mTableView_ || !PmrRequest::isOK(result, self->mTableView_)) return;
                        self->datalist_ = ChatApi::family(result->body);
                        self->mTableView_->reloadData();
                      });
}

int FriendsVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

// Rows are few and rebuilt whole each time they show.
std::shared_ptr<kit::TableViewCell> FriendsVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
  const auto& member = datalist_.at(static_cast<std::size_t>(indexPath.row));
  const double width = tableView.frame().size.width;
  const double height = heightForRowAtIndexPath(tableView, indexPath);
  auto cell = std::make_shared<kit::TableViewCell>();
  cell->contentView()->setBackgroundColor(kit::Color::whiteColor());
  const auto content = cell->contentView();
  if (listsParents()) {
    content->addSubview(nameLabel({15, 0, 200, height}, member.name));
  } else {
    content->addSubview(avatar(member));
    content->addSubview(nameLabel({61, 0, 200, height}, member.nickname));
  }
  auto arrow = std::make_shared<kit::ImageView>(kit::Rect{width - 22, (height - 11) / 2, 7, 11});
  arrow->setImage(kit::Image::named("arrow_right"));
  content->addSubview(arrow);
  auto line = std::make_shared<kit::ImageView>(kit::Rect{0, height - 1, width, 1});
  line->setImage(kit::Image::named("line"));
  content->addSubview(line);
  return cell;
}

double FriendsVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return listsParents() ? parentRowHeight() : kRelativeRowHeight;
}

void FriendsVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& member = datalist_.at(static_cast<std::size_t>(indexPath.row));
  if (!listsParents()) return openUserDetail(*this, member.easemob_username);
  if (auto navigation = navigationController()) {
    navigation->pushViewController(makeParentDetail(member.id), true);
  }
}
