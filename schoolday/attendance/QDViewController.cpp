/*
 * Builds the attendance screen: a scroll view stacking a month bar, a draggable calendar, a
 * legend, a banner and today's sign-in ranking, plus a menu that opens the leave, pick-up and
 * card-log screens. viewDidLoad loads the current month under the HUD. The bar buttons and the
 * swipes call moveMonth, which moves the calendar logic, relabels the bar, updates mYear_ and
 * reloads. datalist_ holds the month's SignDay entries, and the calendar delegate callbacks
 * changeBgImage and selectedCalendarDayBack read it by day number. currentMonthRequest_ numbers
 * each month request so that only the latest reply is applied.
 */
#include "schoolday/attendance/QDViewController.h"

#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/adverts/AdvertBanner.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/ScrollView.h"
#include "schoolday/SchooldayApi.h"
#include "schoolday/attendance/QDdetailVC.h"
#include "schoolday/attendance/QDlogsVC.h"
#include "schoolday/calendar/NimCalendarTileView.h"
#include "schoolday/calendar/NimDraggableCalendarView.h"
#include "schoolday/requests/QDInsteadVC.h"
#include "schoolday/requests/QDleaveVC.h"
#include "widgets/PMRMenu.h"
#include "widgets/PMRMenuItem.h"

namespace {

// The vertical stack runs as follows: bar 0–35, calendar 35–280 with a line at 280, legend at 285
// (25 tall), and banner from 315.
constexpr kit::Color kTitleColor = kit::Color::rgb(88, 88, 88);
constexpr double kBarHeight = 35;
constexpr double kCalendarTop = 35;
constexpr double kCalendarHeight = 245;
constexpr double kLegendTop = 285;
constexpr double kBannerTop = 315;
constexpr double kRankHeight = 80;
// The first kMedals ranks get large medal cells, and later ranks go into the small row.
constexpr std::size_t kMedals = 3;

struct MenuEntry {
  const char* title;
  const char* image;
};
// The titles begin with a blank, as a gap after the icon.
const std::vector<MenuEntry> kMenu{
    {" 我要请假", "mj_icon_edit"}, {" 代接报备", "mj_icon_djbb"}, {" 刷卡记录", "mj_icon_logs"}};
constexpr long kLeaveItem = 0;
constexpr long kPickUpItem = 1;
constexpr long kCardLogItem = 2;

// The month is not zero-padded: month 7 ends in "-7".
std::string yearMonth(const NimCalendarDay& day, const char* separator) {
  return std::to_string(day.year) + separator + std::to_string(day.month);
}

// One of the first three: a large avatar with a medal on its corner.
void addMedalCell(const std::shared_ptr<kit::View>& rankView, const SignRank& entry, std::size_t index, float side) {
  // x = (side + 40) * index + 20. With width 375, side is (375 - 120) / 3 = 85, so index 1 starts
  // at 145.
  auto cell = std::make_shared<kit::View>(kit::Rect{(side + 40) * static_cast<double>(index) + 20, 0, side, side + 15});
  rankView->addSubview(cell);
  FuncPublic::createImagePath(cell, entry.headerpic, "no_img", {0, 0, side, side - 10}, true);
  auto name = FuncPublic::createLabel(cell, entry.name, {0, side - 10, side, 25}, 13, false, kit::TextAlignment::center,
                                      1, 0, kit::Color::grayColor());
  name->setAdjustsFontSizeToFitWidth(true);
  // Index 0–2 selects the medal image "mj_rank_1" to "mj_rank_3", placed over the avatar's
  // top-left corner.
  FuncPublic::createImageView(cell, "mj_rank_" + std::to_string(index + 1), {0, 0, 26, 24});
}

// The fourth and later, small and in one row under the medals.
void addRowCell(const std::shared_ptr<kit::View>& rankView, const SignRank& entry, std::size_t index, float top) {
  // The width is sized for seven across. At 375, side is about 43.6, index 3 starts at x 20 and
  // the seventh cell ends near 355.
  const float side = static_cast<float>((kit::Device::screenWidth() - 70) / 7);
  auto cell = std::make_shared<kit::View>(
      kit::Rect{(side + 5) * static_cast<double>(index - kMedals) + 20, top, side, 2 * side});
  rankView->addSubview(cell);
  // The fallback avatar is chosen from the entry's sex.
  FuncPublic::createImagePath(cell, entry.headerpic, FuncPublic::setUhead(entry.sex), {0, 15, side, side}, true);
  auto name = FuncPublic::createLabel(cell, entry.name, {0, side + 15.0, side, 25}, 10, false,
                                      kit::TextAlignment::center, 1, 0, kit::Color::lightGrayColor());
  name->setAdjustsFontSizeToFitWidth(true);
}

}  // namespace

QDViewController::QDViewController() { setTitle("安全接送"); }

void QDViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  calendarLogic_ = std::make_shared<NimCalendarLogic>();
  auto self = kit::sharedSelf(this);
  calendarLogic_->setDelegate(std::weak_ptr<NimCalendarLogicDelegate>(self));
  // The first request sends today's date string; after a month move, mYear_ holds the "year-month"
  // form built by yearMonth.
  mYear_ = FuncPublic::today();
  showCalendar();
  getDatalist(Load::today);
  // Swipes on the root view move months just like the bar buttons do.
  FuncPublic::Func().UISwipeGestrue_Direction(view(), self, 0, &QDViewController::goToPreviousMonth);
  FuncPublic::Func().UISwipeGestrue_Direction(view(), self, 1, &QDViewController::goToNextMonth);
}

void QDViewController::showCalendar() {
  const double width = kit::Device::screenWidth();
  auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("mj_more"), kit::BarButtonItemStyle::plain, self, &QDViewController::clickShowMore));

  mScrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64});
  mScrollView_->setBounces(false);
  view()->addSubview(mScrollView_);
  addMonthBar();

  calendarView_ = std::make_shared<NimDraggableCalendarView>(kit::Rect{0, kCalendarTop, width, kCalendarHeight});
  calendarView_->setDraggble(true);
  calendarView_->setBackgroundColor(kit::Color::clearColor());
  mScrollView_->addSubview(calendarView_);
  FuncPublic::createImageView(mScrollView_, "line", {0, kCalendarTop + kCalendarHeight, width, 1});
  addLegend();

  // The banner's height depends on the screen width, so the ranking title and view are placed
  // after it is known.
  const double bannerHeight = addBanner();
  const double titleTop = kBannerTop + bannerHeight + 10;
  FuncPublic::createLabel(mScrollView_,
                          "今日签到排行榜 (" + FuncPublic::strToDate(FuncPublic::today(), "yyyy年MM月dd日") + ")",
                          {20, titleTop, width, 20}, 13, false, kit::TextAlignment::left, 1, 0, kTitleColor);
  rankView_ = std::make_shared<kit::View>(kit::Rect{0, titleTop + 25, width, kRankHeight});
  mScrollView_->addSubview(rankView_);
  // This is the starting content size; showRanklist resets it once the ranking arrives.
  mScrollView_->setContentSize({width, rankView_->frame().y() + kRankHeight});
  getRanklist();
}

void QDViewController::addMonthBar() {
  const double width = kit::Device::screenWidth();
  auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kBarHeight});
  bar->setBackgroundColor(kit::Color::whiteColor());
  mScrollView_->addSubview(bar);
  auto self = kit::sharedSelf(this);
  // The two arrows flank the centred label, which is 120 wide.
  FuncPublic::createButton(bar, "", "btn_left", FuncPublic::ButtonKind::imageBesideTitle,
                           {width / 2 - 90, 0, 40, kBarHeight}, self, &QDViewController::goToPreviousMonth, 0,
                           std::nullopt, 0);
  FuncPublic::createButton(bar, "", "btn_right", FuncPublic::ButtonKind::imageBesideTitle,
                           {width / 2 + 47, 0, 40, kBarHeight}, self, &QDViewController::goToNextMonth, 0, std::nullopt,
                           0);
  monthLabel_ = FuncPublic::createLabel(bar, FuncPublic::strToDate(FuncPublic::today(), "yyyy年MM月"),
                                        {(width - 120) / 2, 0, 120, kBarHeight}, 15, false, kit::TextAlignment::center,
                                        1, 0, kTitleColor);
}

void QDViewController::addLegend() {
  const double width = kit::Device::screenWidth();
  auto legend = std::make_shared<kit::View>(kit::Rect{0, kLegendTop, width, 25});
  legend->setBackgroundColor(kit::Color::clearColor());
  mScrollView_->addSubview(legend);
  const std::vector<std::pair<const char*, const char*>> marks{
      {fullMark, "全勤"}, {NimCalendarLogic::absentMark, "缺勤"}, {partialMark, "未全勤"}};
  double x = width - 150;
  for (const auto& [image, text] : marks) {
    FuncPublic::createImageView(legend, image, {x, 8, 10, 10});
    FuncPublic::createLabel(legend, text, {x + 12, 0, 50, 25}, 11, false, kit::TextAlignment::left, 1, 0,
                            kit::Color::grayColor());
    x += 50;
  }
}

double QDViewController::addBanner() {
  const double width = kit::Device::screenWidth();
  // With a width of 375, the banner is about 70.9 tall.
  const double height = static_cast<float>(0.189 * width);
  const kit::Rect frame{0, kBannerTop, width, height};
  FuncPublic::createImageView(mScrollView_, "img_sign", frame);
  // The advert banner takes the same frame as the static "img_sign" image beneath it.
  addAdvertBanner(mScrollView_, frame, "sign", kit::weakSelf(this));
  return height;
}

void QDViewController::getDatalist(Load load) {
  // An empty but present list means tiles get no marks until the reply arrives.
  datalist_.emplace();
  // Each call takes a new number, and the callback ignores any reply whose number is no longer the
  // latest.
  const std::uint64_t request = ++currentMonthRequest_;
  auto weak = kit::weakSelf(this);
  // The first load waits under the HUD; a month move already shows the month and stays usable.
  RequestOwner owner = load == Load::today ? RequestOwner(kit::sharedSelf(this)) : RequestOwner(nullptr);
  PmrRequest::postUrl(SchooldayApi::signLists(mYear_), owner, [weak, request, load](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    if (!screen || request != screen->currentMonthRequest_) return;  // a month already left
    // On failure the list stays empty, but the calendar below is still redrawn, now without marks.
    if (PmrRequest::isOK(result, nullptr)) {
      screen->datalist_ = SchooldayApi::signDays(result->body);
    }
    // The first load redraws the calendar as it stands; a month move keeps the selected day's
    // date.
    if (load == Load::today) {
      screen->calendarLogic_->reloadCalendarView(*screen->calendarView_);
    } else {
      screen->calendarLogic_->reloadCalendarView(*screen->calendarView_,
                                                 screen->calendarLogic_->selectedCalendarDay().date());
    }
  });
}

void QDViewController::goToPreviousMonth() { moveMonth(Load::back); }

void QDViewController::goToNextMonth() { moveMonth(Load::forward); }

void QDViewController::moveMonth(Load load) {
  // The list is cleared before the calendar moves, so the tiles redrawn during the move carry no
  // marks from the month being left.
  datalist_.reset();
  if (load == Load::back) {
    calendarLogic_->goToPreviousMonthInCalendarView(*calendarView_);
  } else {
    calendarLogic_->goToNextMonthInCalendarView(*calendarView_);
  }
  const auto& day = calendarLogic_->selectedCalendarDay();
  // Unlike the "yyyy年MM月" text at start-up, this label has no zero padding.
  monthLabel_->setText(std::to_string(day.year) + "年" + std::to_string(day.month) + "月");
  mYear_ = yearMonth(day, "-");
  getDatalist(load);
}

void QDViewController::changeBgImage(NimCalendarTileView& tile, const NimCalendarDay& day) {
  // day.day is 1-based, so entry day - 1 belongs to it. Day 0 and days past the reply's entries
  // stay unmarked.
  if (!datalist_ || day.day == 0 || day.day > datalist_->size()) return;
  const std::string& flag = (*datalist_)[day.day - 1].flag;
  // Flag "1" draws the full mark and "0" draws the partial mark; any other flag leaves the tile as
  // it is.
  if (flag != "1" && flag != "0") return;
  tile.setMark(flag == "1" ? fullMark : partialMark);
  tile.label()->setTextColor(kit::Color::whiteColor());
}

void QDViewController::selectedCalendarDayBack(const NimCalendarDay& day) {
  // Only days whose entry had a non-empty record open the detail screen, and the date is passed in
  // the "yyyy-MM-dd" form that signDetail takes.
  if (!datalist_ || day.day == 0 || day.day > datalist_->size()) return;
  if (!(*datalist_)[day.day - 1].hasRecord) return;
  auto detail = std::make_shared<QDdetailVC>();
  detail->setMDate(kit::DateFormatter("yyyy-MM-dd").stringFromDate(day.date()));
  navigationController()->pushViewController(detail, true);
}

bool QDViewController::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer&,
                                                                                           kit::GestureRecognizer&) {
  return true;  // the month swipes work over the scroll view and the calendar
}

void QDViewController::getRanklist() {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(SchooldayApi::signRanklist(), nullptr, [weak](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    if (!screen || !PmrRequest::isOK(result, screen->rankView_)) return;
    screen->showRanklist(SchooldayApi::signRanks(result->body));
  });
}

void QDViewController::showRanklist(const std::vector<SignRank>& list) {
  // The list of subviews is copied first, because removing views changes the original during the
  // loop.
  for (const auto& subview : std::vector(rankView_->subviews())) subview->removeFromSuperview();
  const double width = kit::Device::screenWidth();
  // With width 375, side is 85, and row cells start at a top of 100 (side + 15).
  const float side = static_cast<float>((width - 120) / 3);
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (index < kMedals) {
      addMedalCell(rankView_, list[index], index, side);
    } else {
      addRowCell(rankView_, list[index], index, side + 15);
    }
  }
  const double rankTop = rankView_->frame().y();
  // With more than three entries, a line at side + 20 separates the medals from the row, and the
  // content grows by kRankHeight. Otherwise the content ends at side + 20 below the ranking's top.
  if (list.size() > kMedals) {
    FuncPublic::createImageView(rankView_, "line", {0, side + 20.0, width, 1});
    mScrollView_->setContentSize({width, rankTop + side + 20 + kRankHeight});
  } else {
    mScrollView_->setContentSize({width, rankTop + side + 20});
  }
}

void QDViewController::clickShowMore() {
  PMRMenu::setTintColor(BaseViewController::brandColor);
  std::vector<std::shared_ptr<PMRMenuItem>> items;
  // The loop index becomes the item's tag, which openMenuItem compares with the kLeaveItem,
  // kPickUpItem and kCardLogItem constants.
  for (std::size_t index = 0; index < kMenu.size(); ++index) {
    items.push_back(PMRMenuItem::menuItem(kMenu[index].title, kit::Image::named(kMenu[index].image),
                                          static_cast<long>(index), kit::Value()));
  }
  // The menu hangs from a zero-height rect 50 wide at the view's right edge.
  PMRMenu::showMenuInView(view(), {view()->bounds().width() - 50, 0, 50, 0}, std::move(items),
                          kit::bindWeak(kit::sharedSelf(this), &QDViewController::openMenuItem));
}

void QDViewController::openMenuItem(long index, PMRMenuItem&) {
  std::shared_ptr<kit::ViewController> next;
  if (index == kLeaveItem) {
    next = std::make_shared<QDleaveVC>();
  } else if (index == kPickUpItem) {
    next = std::make_shared<QDInsteadVC>();
  } else if (index == kCardLogItem) {
    auto logs = std::make_shared<QDlogsVC>();
    // The card log opens on the shown month's string, the same one sent to signLists.
    logs->setMDate(mYear_);
    next = logs;
  }
  // An index that matches no item pushes nothing.
  if (next) navigationController()->pushViewController(next, true);
}
