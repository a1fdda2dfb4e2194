/*
 * Shows the menu a week at a time in a table whose rows come from week_, a WeekSchedule that holds
 * the page shown and its rows. The WeekBar buttons, pull to refresh and viewDidLoad all go through
 * getDatalist. It first shows the cached week with showWeek, then posts for the server's.
 * applyReply hands each reply to week_ and redraws only while that week is still shown. A picture
 * week is drawn with PictureWeekCell; any other week gets one FoodDayCell per day, and cells and
 * heights read the same cached FoodDayRow layouts.
 */
#include "schoolday/menu/FoodViewController.h"

#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/adverts/AdvertBanner.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "schoolday/menu/FoodDayCell.h"
#include "schoolday/menu/FoodModel.h"
#include "schoolday/week/PictureWeekCell.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "schoolday/week/WeekBar.h"

namespace {

// The suffix is passed on to PictureWeekCell for the pictures of a picture week.
constexpr const char* kMenuThumbnailSuffix = "@200h_200w_1e_2o";
// The header is 21% of the screen width, for example 78.75 on a screen 375 wide.
constexpr double kMenuHeaderRatio = 0.21;

}  // namespace

// week_ saves and loads through FoodModel, so weeks are cached under the menu entity.
FoodViewController::FoodViewController() : week_({&FoodModel::saveFoodData, &FoodModel::getFoodByPage}) {}

void FoodViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("营养餐谱");
  showGrawView();
  // Offset 0 is the current week.
  getDatalist(0);
}

void FoodViewController::showGrawView() {
  const double w = kit::Device::screenWidth();
  const double h = kit::Device::screenHeight();
  // The table stops where the week bar starts, which is added at y h - 64 - WeekBar::height below.
  mTableView_ =
      std::make_shared<kit::TableView>(kit::Rect{0, 0, w, h - 64 - WeekBar::height}, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(kit::Color::rgb(248, 248, 248));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<FoodDayCell>(FoodDayCell::reuseIdentifier);
  mTableView_->registerCellClass<PictureWeekCell>(PictureWeekCell::reuseIdentifier);
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, w, w * kMenuHeaderRatio});
  FuncPublic::createImageView(header, "img_food", header->bounds());
  addAdvertBanner(header, header->bounds(), "food", kit::weakSelf(this));
  mTableView_->setTableHeaderView(header);
  kit::RefreshHeader::install(*mTableView_, [weak = kit::weakSelf(this)] {
    // A pull reloads the week shown, not the current week.
    if (auto screen = weak.lock()) screen->getDatalist(screen->week_.page());
  });
  view()->addSubview(mTableView_);
  view()->addSubview(WeekBar::make(
      w, h - 64 - WeekBar::height,
      {kit::bindWeak(self, &FoodViewController::clickPreweek), kit::bindWeak(self, &FoodViewController::clickToday),
       kit::bindWeak(self, &FoodViewController::clickNextweek)}));
}

void FoodViewController::clickPreweek() { getDatalist(week_.page() - 1); }
void FoodViewController::clickNextweek() { getDatalist(week_.page() + 1); }
void FoodViewController::clickToday() { getDatalist(0); }

void FoodViewController::getDatalist(long offset) {
  // Removes the empty or error message left over from the previous load.
  if (auto label = mTableView_->viewWithTag(PmrRequest::messageLabelTag)) label->removeFromSuperview();
  // The page must be compared before showWeek changes it.
  const bool anotherWeek = offset != week_.page();
  week_.showWeek(offset);
  mTableView_->reloadData();
  // Only a change of week scrolls back to the top; a reload of the same week keeps the scroll
  // position.
  if (anotherWeek) mTableView_->showTop();
  // The menu always asks with the spinner, over a cached week too.
  PmrRequest::postUrl(SchoolWeekApi::foodLists(offset), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this), offset](const TrellHTTPResult& result) {
                        if (auto screen = weak.lock()) screen->applyReply(offset, result);
                      });
}

void FoodViewController::applyReply(long offset, const TrellHTTPResult& result) {
  // The pull-to-refresh spinner ends whatever the reply is.
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  // A week left meanwhile is cached as its own and leaves the one shown alone.
  const bool accepted = PmrRequest::isOK(result, offset == week_.page() ? mTableView_ : nullptr);
  // A reply that takeReply refuses leaves the table as it is.
  if (accepted && !week_.takeReply(offset, result->body)) return;
  // Only the week still shown is redrawn.
  if (offset != week_.page()) return;
  if (auto label = mTableView_->viewWithTag(PmrRequest::messageLabelTag)) label->removeFromSuperview();
  if (week_.rows().empty()) showEmptyText();
  mTableView_->reloadData();
}

void FoodViewController::showEmptyText() {
  const double headerHeight = mTableView_->tableHeaderView() ? mTableView_->tableHeaderView()->frame().height() : 0;
  // The message sits 20 above the middle of the space under the header: with a table 600 high and
  // a header 78.75, (600 - 78.75) / 2 + 78.75 - 20 = 319.375.
  const double top = (mTableView_->frame().height() - headerHeight) / 2 + headerHeight - 20;
  FuncPublic::createLabel(mTableView_, emptyText, {0, top, mTableView_->frame().width(), 20}, 13, false,
                          kit::TextAlignment::center, 1, PmrRequest::messageLabelTag, kit::Color::grayColor());
}

int FoodViewController::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(week_.rowCount()); }

// Layouts are looked up by the day's date, its revision and the screen width; the closure builds a
// layout when the cache has none that matches.
const FoodDayRow::Layout& FoodViewController::dayLayout(const MenuDay& day, bool firstRow) {
  const double width = kit::Device::screenWidth();
  return dayLayouts_.layout(day.date, FoodDayRow::revision(day, firstRow), width,
                            [&] { return FoodDayRow::layout(day, width, firstRow); });
}

std::shared_ptr<kit::TableViewCell> FoodViewController::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                              const kit::IndexPath& indexPath) {
  const double width = kit::Device::screenWidth();
  // A picture week is drawn with the picture cell alone, whatever the row.
  if (week_.isPictureWeek()) {
    auto cell =
        std::static_pointer_cast<PictureWeekCell>(tableView.dequeueReusableCell(PictureWeekCell::reuseIdentifier));
    cell->show(week_, width, kMenuThumbnailSuffix, kit::weakSelf(this));
    return cell;
  }
  auto cell = std::static_pointer_cast<FoodDayCell>(tableView.dequeueReusableCell(FoodDayCell::reuseIdentifier));
  // at() throws if the row is past the week's rows.
  const MenuDay day = SchoolWeekApi::menuDay(week_.rows().at(static_cast<std::size_t>(indexPath.row)));
  // Only the first row is drawn differently, and the flag is part of the revision, so that row's
  // layout is kept apart.
  const bool firstRow = indexPath.row == 0;
  cell->show(day, dayLayout(day, firstRow), firstRow, FuncPublic::today());
  return cell;
}

double FoodViewController::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  // Heights come from the same cached layout the cells use, so a row's height and its contents
  // agree.
  if (week_.isPictureWeek()) return PictureWeekCell::height(week_, kit::Device::screenWidth());
  const MenuDay day = SchoolWeekApi::menuDay(week_.rows().at(static_cast<std::size_t>(indexPath.row)));
  return dayLayout(day, indexPath.row == 0).height;
}

void FoodViewController::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}
