#include "home/tab/HomeViewController.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/PushModel.h"
#include "core/records/UserData.h"
#include "home/HomeApi.h"
#include "home/profile/KidInfoVC.h"
#include "home/profile/UserInfoVC.h"
#include "home/tab/DragCollectionView.h"
#include "home/tab/HomeCell.h"
#include "home/tab/HomeHeader.h"
#include "home/tab/HomeItemRoutes.h"
#include "home/tab/HomeItems.h"
#include "home/tab/KindergartenVC.h"
#include "kit/foundation/CivilDay.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/CollectionViewFlowLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Transition.h"
#include "services/ImageLoader.h"
#include "widgets/Alpha.h"

namespace {

constexpr const char* kCellIdentifier = "collectionViewcell";
constexpr const char* kHeaderIdentifier = "collectionViewheader";
constexpr double kTabBarHeight = 50;
constexpr double kSpinnerSize = 32;

constexpr std::array<kit::Color, HomeViewController::headerPhotoCount> kLineColors = {
    kit::Color::rgb(59, 124, 201), kit::Color::rgb(233, 99, 70),  kit::Color::rgb(222, 70, 123),
    kit::Color::rgb(214, 61, 60),  kit::Color::rgb(218, 147, 52), kit::Color::rgb(14, 28, 54),
    kit::Color::rgb(87, 108, 204),
};

double screenWidth() { return kit::Device::screenWidth(); }
double headerHeight() { return screenWidth() / 1.5; }

std::string headerPhotoName(int photo) { return "home_header" + std::to_string(photo); }

}  // namespace

HomeViewController::HomeViewController() { setTitle("幼儿园"); }

kit::Color HomeViewController::lineColor(int photo) { return kLineColors.at(static_cast<std::size_t>(photo - 1)); }

void HomeViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  items_ = items();
  // A damaged order file is replaced at once by the order the grid shows.
  if (HomeItems::storedIsDamaged()) setItems(items_);
  getAdvertData();
  count_ = 1;
  isRefresh_ = false;
  setTitle("幼儿园");
  navigationItem()->setTitleView(std::make_shared<kit::View>());

  auto photo = std::make_shared<kit::ImageView>(kit::Rect{0, 0, screenWidth(), headerHeight()});
  photo->setContentMode(kit::ContentMode::scaleAspectFill);
  photo->setClipsToBounds(true);
  photo->setImage(kit::Image::named(headerPhotoName(1)));
  view()->addSubview(photo);
  headerBg_ = photo;

  collectionView()->reloadData();

  // Where the bar's left item would sit, over the photo that shows through the see-through bar;
  // the roots of the tab stacks carry no left bar item.
  auto spinner = std::make_shared<kit::ActivityIndicator>();
  spinner->setFrame({kit::NavigationBar::edgeMargin,
                     kit::NavigationBar::height - (kit::NavigationBar::contentHeight + kSpinnerSize) / 2, kSpinnerSize,
                     kSpinnerSize});
  view()->addSubview(spinner);
  actView_ = spinner;

  kit::NotificationCenter::defaultCenter().addObserver(this, PushRedNotification,
                                                       [this](const kit::Notification&) { refPushInfo(); });
  refPushInfo();
}

void HomeViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  auto navigation = navigationController();
  if (!navigation) return;
  // See-through over the header photo.
  const auto& bar = navigation->navigationBar();
  bar->setTranslucent(true);
  Alpha::setBackGroundAlphaColor(*bar, brandColor.withAlpha(0));
}

void HomeViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  if (!profileComplete()) {
    // The header keeps its text until the profile is complete.
    if (auto navigation = navigationController()) navigation->pushViewController(std::make_shared<UserInfoVC>(), true);
    FuncPublic::ShowAlertView("请先完善用户信息");
    return;
  }
  showHeaderText();
}

bool HomeViewController::profileComplete() {
  const UserData user = UserData::getUserData();
  return !FuncPublic::isEmpty(user.nickname) && !FuncPublic::isEmpty(user.realname);
}

void HomeViewController::showHeaderText() {
  auto head = header();
  if (!head) return;
  const SchoolCard card = HomeApi::schoolCard(FuncPublic::GetDefaultInfo("mSchoolInfo"));
  head->infoLabel()->setText(card.name + " - " + card.class_name);
  const long age = ageWithDateOfBirth(card.kid_birthday);
  head->nameLabel()->setText(age > 0 ? card.kid_name + "  " + std::to_string(age) + "岁" : card.kid_name);
  auto icon = head->iconView();
  auto placeholder = kit::Image::named(FuncPublic::setUhead(card.kid_sex));
  const auto loader = AppContext::current().imageLoader;
  const auto url = FuncPublic::fileUrl(card.kid_headerpic);
  if (loader && url && !url->empty()) {
    loader->setImage(*icon, *url, placeholder);
  } else {
    icon->setImage(placeholder);
  }
}

kit::Value HomeViewController::items() const {
  if (items_.is_array() && items_.size() == HomeItems::count) return items_;
  if (auto stored = HomeItems::stored()) return *stored;
  return HomeItems::bundled();
}

void HomeViewController::setItems(const kit::Value& items) {
  items_ = items;
  const bool written = HomeItems::store(items_).ok();
  kit::log(written ? "YES" : "NO");
  kit::log(HomeItems::stored().value_or(kit::Value()).dump());
}

long HomeViewController::ageWithDateOfBirth(const std::string& birthday) {
  if (FuncPublic::isEmpty(birthday)) return 0;
  const std::optional<kit::DateComponents> birth = kit::dayFromText(birthday);
  if (!birth) return 0;
  const kit::DateComponents today = kit::deviceDayOf(kit::RunLoop::main().now());
  long age = today.year - birth->year;
  const bool hadBirthday = birth->month < today.month || (birth->month == today.month && today.day >= birth->day);
  if (!hadBirthday) --age;
  return age;
}

std::shared_ptr<DragCollectionView> HomeViewController::collectionView() {
  if (auto grid = collectionView_.lock()) return grid;
  const double w = screenWidth();
  double width = std::floor(w);
  if (static_cast<long>(width) % 3 != 0) width += 3 - static_cast<long>(width) % 3;
  auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  layout->setItemSize({width / 3, width / 3});
  auto grid =
      std::make_shared<DragCollectionView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - kTabBarHeight}, layout);
  auto self = kit::sharedSelf(this);
  grid->setDataSource(std::weak_ptr<kit::CollectionViewDataSource>(self));
  grid->setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(self));
  grid->setDragCollectionDelegate(std::weak_ptr<DragCollectionViewDataSource>(self));
  grid->setBackgroundColor(kit::Color::clearColor());
  grid->setAlwaysBounceVertical(true);
  grid->setShowsHorizontalScrollIndicator(false);
  grid->registerCellClass<HomeCell>(kCellIdentifier);
  grid->registerSupplementaryViewClass<HomeHeader>(kit::CollectionElementKind::sectionHeader, kHeaderIdentifier);

  auto line = std::make_shared<kit::View>(kit::Rect{0, headerHeight() - 1, w, 1});
  line->setBackgroundColor(kit::Color::whiteColor().withAlpha(0.8));
  line->setShadowColor(brandColor);
  line->setShadowOffset({0, 2});
  line->setShadowOpacity(1);
  line->setShadowRadius(2);
  grid->addSubview(line);
  shadowLine_ = line;

  view()->addSubview(grid);
  collectionView_ = grid;
  return grid;
}

int HomeViewController::numberOfItemsInSection(kit::CollectionView&, int) {
  return items_.is_array() ? static_cast<int>(items_.size()) : 0;
}

std::shared_ptr<kit::CollectionViewCell> HomeViewController::cellForItemAtIndexPath(kit::CollectionView& grid,
                                                                                    const kit::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<HomeCell>(grid.dequeueReusableCell(kCellIdentifier, indexPath));
  cell->show(items_.at(static_cast<std::size_t>(indexPath.item())));
  return cell;
}

std::shared_ptr<kit::CollectionReusableView> HomeViewController::viewForSupplementaryElementOfKind(
    kit::CollectionView& grid, kit::CollectionElementKind kind, const kit::IndexPath& indexPath) {
  auto head =
      std::dynamic_pointer_cast<HomeHeader>(grid.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath));
  head->layoutForWidth(screenWidth());
  head->line()->setBackgroundColor(lineColor(count_));
  head->setKidAction(kit::bindWeak(this, &HomeViewController::clickKid));
  head->setSchoolInfoAction(kit::bindWeak(this, &HomeViewController::clickSchoolInfo));
  const bool firstTime = header_.expired();
  header_ = head;
  if (firstTime && profileComplete()) showHeaderText();
  return head;
}

kit::Size HomeViewController::referenceSizeForHeaderInSection(kit::CollectionView&,
                                                              const kit::CollectionViewFlowLayout&, int) {
  return {screenWidth(), headerHeight()};
}

kit::Value HomeViewController::dataSourceOfDragCollectionViewData(DragCollectionView&) { return items_; }

void HomeViewController::dataSourceOfDragCollectionView(DragCollectionView&, const kit::Value& newDataAfterMove) {
  setItems(newDataAfterMove);
}

void HomeViewController::refPushInfo() {
  if (!items_.is_array()) return;
  for (auto& item : items_) {
    const HomeItemRoute* route = homeItemRoute(HomeItems::title(item));
    if (!route || route->codes.empty() || !item.is_object()) continue;
    std::size_t unread = 0;
    for (const long code : route->codes) unread += PushModel::countByCode(code);
    item["badge"] = unread > 0 ? "1" : "0";
  }
  if (auto grid = collectionView_.lock()) grid->reloadData();
}

void HomeViewController::didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath& indexPath) {
  const std::string title = HomeItems::title(items_.at(static_cast<std::size_t>(indexPath.item())));
  const HomeItemRoute* route = homeItemRoute(title);
  if (!route || !route->screen) return;
  auto screen = route->screen(title);
  if (route->presented) {
    presentViewController(screen, true);
  } else if (auto navigation = navigationController()) {
    navigation->pushViewController(screen, true);
  }
  if (!route->codes.empty()) PushModel::deletePushByCode(route->codes.front());
}

void HomeViewController::clickSchoolInfo() {
  if (auto navigation = navigationController())
    navigation->pushViewController(std::make_shared<KindergartenVC>(), true);
}

void HomeViewController::clickKid() {
  if (auto navigation = navigationController()) navigation->pushViewController(std::make_shared<KidInfoVC>(), true);
}

void HomeViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
  if (auto photo = headerBg()) photo->setFrame({0, 0, screenWidth(), headerHeight() - scrollView.contentOffset().y});
}

void HomeViewController::scrollViewWillEndDragging(kit::ScrollView& scrollView, kit::Point, kit::Point&) {
  if (scrollView.contentOffset().y < -photoChangePull && !isRefresh_) changePhoto();
}

void HomeViewController::changePhoto() {
  auto photo = headerBg();
  if (!photo) return;
  if (auto spinner = actView_.lock()) spinner->startAnimating();
  isRefresh_ = true;
  auto weak = kit::weakSelf(this);
  kit::transitionCrossDissolve(
      *photo, photoChangeDuration, [this] { isRefresh_ = false; },
      [weak](bool finished) {
        auto home = weak.lock();
        if (!home) return;
        if (auto spinner = home->actView_.lock()) spinner->stopAnimating();
        if (!finished) return;
        home->count_ = home->count_ % headerPhotoCount + 1;
        const kit::Color accent = lineColor(home->count_);
        if (auto shown = home->headerBg()) shown->setImage(kit::Image::named(headerPhotoName(home->count_)));
        if (auto head = home->header()) head->line()->setBackgroundColor(accent);
        if (auto line = home->shadowLine()) {
          line->setBackgroundColor(accent);
          line->setShadowColor(accent);
        }
      });
}

void HomeViewController::getAdvertData() {
  PmrRequest::postUrl(HomeApi::advertLists(), nullptr, [](const TrellHTTPResult& result) {
    if (!PmrRequest::isOK(result, nullptr)) return;
    FuncPublic::saveFile("mAdvertData", HomeApi::advertData(result->body).dump());
  });
}
