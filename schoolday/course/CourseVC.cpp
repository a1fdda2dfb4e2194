/*
 * Drives the two-page course screen. A segmented title and a paging scroll view switch between the
 * course table and the task table, and each table loads the first time its page is shown. Course
 * weeks go through courseWeek_, which shows a cached week at once and takes server replies per
 * week offset, so a reply for a week no longer shown is not drawn. The task page shows the user's
 * cached tasks first, then replaces or extends them from the server, and a request counter drops
 * superseded replies. Both tables share this object as data source and delegate and are told apart
 * by pointer.
 */
#include "schoolday/course/CourseVC.h"

#include <algorithm>
#include <any>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/PushModel.h"
#include "feeds/FeedsApi.h"
#include "home/adverts/AdvertBanner.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Toast.h"
#include "schoolday/course/CourseAddWorkVC.h"
#include "schoolday/course/CourseDayCell.h"
#include "schoolday/course/CourseModel.h"
#include "schoolday/course/CourseWorkCell.h"
#include "schoolday/week/PictureWeekCell.h"
#include "schoolday/week/SchedulePhotos.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "schoolday/week/WeekBar.h"
#include "widgets/AppColors.h"
#include "widgets/QAlertView.h"
#include "widgets/RowRevision.h"

namespace {

// Appended to image paths when a picture week's thumbnails are shown.
constexpr const char* kCourseThumbnailSuffix = "@300h_300w_1e_2o";
// The course table's header is this fraction of the screen width high, e.g. 375 wide gives a
// header about 79 high.
constexpr double kHeaderRatio = 0.21;
constexpr kit::Color kPageBackground = kit::Color::rgb(248, 248, 248);

// Takes away the message label a request or an empty week left in the view, found by its tag, so a
// new one is not stacked over it.
void removeMessageLabel(kit::View& view) {
  if (auto label = view.viewWithTag(PmrRequest::messageLabelTag)) label->removeFromSuperview();
}

}  // namespace

// courseWeek_ is handed the model's save and per-page read functions, so its week cache goes
// through CourseModel.
CourseVC::CourseVC() : courseWeek_({&CourseModel::saveCourseData, &CourseModel::getCourseByPage}) {}

// Drops both notification observers that addTwoView registers for this object.
CourseVC::~CourseVC() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void CourseVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  addTwoView();
}

// Both tables are built here with this object as data source and delegate, so every callback
// compares the table pointer to decide which data to use. Each table registers all three cell
// kinds.
std::shared_ptr<kit::TableView> CourseVC::makeTable(kit::Rect frame) {
  auto table = std::make_shared<kit::TableView>(frame, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  table->setBackgroundColor(kPageBackground);
  table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  table->setTableFooterView(std::make_shared<kit::View>());
  table->registerCellClass<CourseDayCell>(CourseDayCell::reuseIdentifier);
  table->registerCellClass<PictureWeekCell>(PictureWeekCell::reuseIdentifier);
  table->registerCellClass<CourseWorkCell>(CourseWorkCell::reuseIdentifier);
  return table;
}

void CourseVC::addTwoView() {
  const double w = kit::Device::screenWidth();
  const double h = kit::Device::screenHeight();
  auto self = kit::sharedSelf(this);
  setTitle("");
  segment_ = std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"课程安排", "亲子任务"});
  segment_->setFrame({0, 0, 150, 28});
  segment_->setTintColor(kit::Color::whiteColor());
  // flag_ may already have been set by setFlag before the view loaded, so the segment opens on
  // that page.
  segment_->setSelectedSegmentIndex(flag_);
  segment_->addTarget(self, &CourseVC::segmentAction, kit::ControlEvent::valueChanged);
  // The red dot sits at the segment's top right and starts hidden until refPushInfo counts
  // messages.
  push_label_ = std::make_shared<kit::Label>(kit::Rect{144, -2, 8, 8});
  push_label_->setBackgroundColor(app_colors::badgeColor);
  push_label_->setCornerRadius(4);
  push_label_->setClipsToBounds(true);
  push_label_->setHidden(true);
  segment_->addSubview(push_label_);
  navigationItem()->setTitleView(segment_);

  // Two screen-wide pages side by side, the height reduced by 64; paging without bounce lets the
  // scroll view stop only on one page or the other.
  pages_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, w, h - 64});
  pages_->setContentSize({2 * w, h - 64});
  pages_->setPagingEnabled(true);
  pages_->setBounces(false);
  pages_->setShowsHorizontalScrollIndicator(false);
  pages_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(self));
  view()->addSubview(pages_);

  // The course table is shorter by the week bar's height so the bar placed under it does not cover
  // its last rows.
  courseTable_ = makeTable({0, 0, w, h - 64 - WeekBar::height});
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, w, w * kHeaderRatio});
  FuncPublic::createImageView(header, "img_course", header->bounds());
  addAdvertBanner(header, header->bounds(), "cousre", kit::weakSelf(this));
  courseTable_->setTableHeaderView(header);
  // Pulling down reloads the week shown without an owner, so the pull-down's own indicator is the
  // only one shown.
  kit::RefreshHeader::install(*courseTable_, [weak = kit::weakSelf(this)] {
    if (auto screen = weak.lock()) screen->getCourseData(screen->courseWeek_.page(), false);
  });
  pages_->addSubview(courseTable_);
  pages_->addSubview(
      WeekBar::make(w, h - 64 - WeekBar::height,
                    {kit::bindWeak(self, &CourseVC::clickPreweek), kit::bindWeak(self, &CourseVC::clickToday),
                     kit::bindWeak(self, &CourseVC::clickNextweek)}));

  // The task table starts at x = w, the second page.
  workTable_ = makeTable({w, 0, w, h - 64});
  kit::RefreshHeader::install(*workTable_, kit::bindWeak(self, &CourseVC::workPreData));
  pages_->addSubview(workTable_);

  // Moves to the page in flag_ and starts its first load. It runs before the observers are added
  // and before the red dot is first set.
  toSelectView();
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(this, PushRedNotification, [weak = kit::weakSelf(this)](const kit::Notification&) {
    if (auto screen = weak.lock()) screen->refPushInfo();
  });
  // Posted with a task row index, so that row is redrawn with the answer stored meanwhile.
  center.addObserver(this, CourseAddWorkVC::homeWorkNotification, [weak = kit::weakSelf(this)](int row) {
    if (auto screen = weak.lock()) screen->addHomeWork(row);
  });
  refPushInfo();
}

void CourseVC::segmentAction() {
  flag_ = segment_->selectedSegmentIndex();
  toSelectView();
  // Opening the task page deletes that page's push records.
  if (flag_ == workPage) PushModel::deletePushByCode(workMessageCode);
}

void CourseVC::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
  if (&scrollView != pages_.get()) return;  // the tables' own scrolling does not switch pages
  // The page index is the horizontal offset over the screen width, e.g. 375 / 375 gives page 1;
  // only whole pages occur because paging is on.
  segment_->setSelectedSegmentIndex(static_cast<int>(pages_->contentOffset().x / kit::Device::screenWidth()));
  segmentAction();
}

void CourseVC::toSelectView() {
  // Jumps without animation so a segment tap and a swipe end on the same offset.
  pages_->setContentOffset({flag_ * kit::Device::screenWidth(), 0}, false);
  // Each page loads only while its list is empty; later visits show what is already there.
  if (flag_ == coursePage && courseWeek_.rows().empty()) getCourseData(courseWeek_.page(), true);
  if (flag_ == workPage && wkDatalist_.empty()) getWorkData(true);
  toTopView();
}

// Only the visible table answers a tap on the status bar by scrolling to top; the paging view is
// excluded so it does not jump sideways.
void CourseVC::toTopView() {
  pages_->setScrollsToTop(false);
  courseTable_->setScrollsToTop(flag_ == coursePage);
  workTable_->setScrollsToTop(flag_ == workPage);
}

// The dot shows while any record with the task message code remains.
void CourseVC::refPushInfo() { push_label_->setHidden(PushModel::countByCode(workMessageCode) == 0); }

// Week buttons page relative to the week shown; today is page 0.
void CourseVC::clickPreweek() { getCourseData(courseWeek_.page() - 1, true); }
void CourseVC::clickNextweek() { getCourseData(courseWeek_.page() + 1, true); }
void CourseVC::clickToday() { getCourseData(0, true); }

void CourseVC::getCourseData(long offset, bool withOwner) {
  removeMessageLabel(*courseTable_);
  // Compared before showWeek runs, so it tells whether the request leaves the week that was on
  // screen.
  const bool anotherWeek = offset != courseWeek_.page();
  // A cached week shows at once, without a spinner over it.
  const bool cached = courseWeek_.showWeek(offset);
  reloadCourseTable();
  if (anotherWeek) courseTable_->showTop();
  // An owner is passed only when asked for and nothing cached is on screen; a cached week is
  // replaced silently when the reply comes.
  RequestOwner owner = withOwner && !cached ? RequestOwner(kit::sharedSelf(this)) : RequestOwner(nullptr);
  // The offset is captured so the reply is applied to the week it was asked for, even after the
  // user has moved on.
  PmrRequest::postUrl(SchoolWeekApi::courseLists(offset), owner,
                      [weak = kit::weakSelf(this), offset](const TrellHTTPResult& result) {
                        if (auto screen = weak.lock()) screen->applyCourseReply(offset, result);
                      });
}

void CourseVC::applyCourseReply(long offset, const TrellHTTPResult& result) {
  // Stops the pull-down indicator whichever week the reply belongs to.
  if (auto header = kit::RefreshHeader::of(*courseTable_)) header->endRefreshing();
  // A week left meanwhile is cached as its own and leaves the one shown alone.
  const bool accepted = PmrRequest::isOK(result, offset == courseWeek_.page() ? courseTable_ : nullptr);
  // An accepted reply is handed to courseWeek_ for its week; when takeReply returns false nothing
  // more is done. A failed reply goes on to redraw what is cached.
  if (accepted && !courseWeek_.takeReply(offset, result->body)) return;
  if (offset != courseWeek_.page()) return;
  removeMessageLabel(*courseTable_);
  // An empty week gets a centred message in the space under the header; e.g. table 600 high and
  // header 79 give a top of (600-79)/2+79-20 = 319.5.
  if (courseWeek_.rows().empty()) {
    const double headerHeight = courseTable_->tableHeaderView()->frame().height();
    const double top = (courseTable_->frame().height() - headerHeight) / 2 + headerHeight - 20;
    FuncPublic::createLabel(courseTable_, emptyText, {0, top, courseTable_->frame().width(), 20}, 13, false,
                            kit::TextAlignment::center, 1, PmrRequest::messageLabelTag, kit::Color::grayColor());
  }
  reloadCourseTable();
}

// Day rows are rebuilt from the week's rows before the reload, so cells and heights read the same
// list.
void CourseVC::reloadCourseTable() {
  courseDays_ = SchoolWeekApi::courseDays(courseWeek_.rows());
  courseTable_->reloadData();
}

// A pull-down starts over from the first page.
void CourseVC::workPreData() {
  wkPage_ = 0;
  getWorkData(true);
}

void CourseVC::workNextData() {
  ++wkPage_;
  getWorkData(true);
}

void CourseVC::getWorkData(bool withOwner) {
  bool cached = false;
  // The first page shows the cached tasks at once and, when there are any, asks without an owner.
  if (wkPage_ == 0) {
    wkDatalist_ = CourseWork::cachedWorks();
    workTable_->reloadData();
    cached = !wkDatalist_.empty();
  }
  const int page = wkPage_;
  // Each request takes a new number; only the reply carrying the newest number is applied.
  const std::uint64_t request = ++currentWorkRequest_;
  RequestOwner owner = withOwner && !cached ? RequestOwner(kit::sharedSelf(this)) : RequestOwner(nullptr);
  // wkPage_ counts from 0 and the request sends it plus one, with the refresh time kept from the
  // last reply.
  PmrRequest::postUrl(SchoolWeekApi::worklist(page + 1, wk_reftime_), owner,
                      [weak = kit::weakSelf(this), page, request](const TrellHTTPResult& result) {
                        auto screen = weak.lock();
                        if (!screen || request != screen->currentWorkRequest_) return;  // superseded
                        screen->applyWorkReply(page, result);
                      });
}

void CourseVC::applyWorkReply(int page, const TrellHTTPResult& result) {
  // Both indicators are stopped because either a pull-down or a load-more may have started this
  // request.
  if (auto header = kit::RefreshHeader::of(*workTable_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*workTable_)) footer->endRefreshing();
  if (!PmrRequest::isOK(result, workTable_)) {
    // A failed load-more leaves the page where it was, so the next one asks the same page again.
    if (page > 0) wkPage_ = page - 1;
    return;
  }
  WorkPage works = SchoolWeekApi::workPage(result->body);
  // Page 0 replaces the list, including the cached rows shown before; later pages append.
  if (page == 0) wkDatalist_.clear();
  wkDatalist_.insert(wkDatalist_.end(), works.works.begin(), works.works.end());
  workTable_->reloadData();
  // Kept for the next task request, which sends it.
  wk_reftime_ = std::move(works.refresh_time);
  if (works.isNext == true) {
    // A footer is installed only when the reply says there is a next page, so the table's
    // load-more calls workNextData.
    kit::RefreshFooter::install(*workTable_, kit::bindWeak(this, &CourseVC::workNextData));
  } else if (auto footer = kit::RefreshFooter::of(*workTable_); footer && works.isNext) {
    footer->endRefreshingWithNoMoreData();
  }
}

void CourseVC::clickSubmit(int row) {
  // Rows outside the list are ignored, as the row may come from a cell built for an older list.
  if (row < 0 || row >= static_cast<int>(wkDatalist_.size())) return;
  auto form = std::make_shared<CourseAddWorkVC>();
  // The form gets the task record and its row; its homeWorkNotification later carries that row
  // back to addHomeWork.
  form->setMdic(wkDatalist_[static_cast<std::size_t>(row)]);
  form->setIndx(row);
  navigationController()->pushViewController(form, true);
}

void CourseVC::clickDelete(int row) {
  if (row < 0 || row >= static_cast<int>(wkDatalist_.size())) return;
  // The alert acts on the record and the answer of the row as they are now, whatever row sits
  // there by the time it is confirmed.
  const CourseWork work = wkDatalist_[static_cast<std::size_t>(row)];
  const auto answer = SchoolWeekApi::homeworkAnswer(work.replay());
  // No answer gives an empty answer id to delete.
  const std::string handId = answer ? answer->id : "";
  QAlertView::showAlertViewWithTitle("", "是否删除该数据？", "取消", {"删除"},
                                     [weak = kit::weakSelf(this), work, handId](int index) {
                                       auto screen = weak.lock();
                                       if (screen && index == 1) screen->deleteAnswer(work, handId);
                                     });
}

void CourseVC::deleteAnswer(const CourseWork& work, const std::string& handId) {
  // The request is owned by the screen, but the reply only weakly refers to it.
  PmrRequest::postUrl(SchoolWeekApi::delhand(handId), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this), work](const TrellHTTPResult& result) {
                        // No table is passed, so a failure leaves no message in a table.
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show("删除成功");
                        // The stored answer is cleared even when the screen is gone, so the record
                        // no longer holds the deleted answer.
                        work.setReplay("");
                        auto screen = weak.lock();
                        if (!screen) return;
                        const auto& rows = screen->wkDatalist_;
                        // The row is found again by task id because the list may have been
                        // reloaded while the request ran.
                        const auto found = std::find_if(
                            rows.begin(), rows.end(), [&](const CourseWork& shown) { return shown.id() == work.id(); });
                        if (found == rows.end()) return;
                        screen->addHomeWork(static_cast<int>(found - rows.begin()));
                      });
}

void CourseVC::addHomeWork(int row) {
  // Checked against the table's own row count so a stale row index cannot reach reloadRows.
  if (row < 0 || row >= workTable_->numberOfRowsInSection(0)) return;
  workTable_->reloadRows({kit::IndexPath{0, row}}, kit::TableViewRowAnimation::none);
}

int CourseVC::numberOfRowsInSection(kit::TableView& tableView, int) {
  // Both tables use this object, so the task table counts tasks and any other table counts the
  // week's rows.
  if (&tableView == workTable_.get()) return static_cast<int>(wkDatalist_.size());
  return static_cast<int>(courseWeek_.rowCount());
}

std::shared_ptr<kit::TableViewCell> CourseVC::courseCell(kit::TableView& tableView, int row) {
  const double w = kit::Device::screenWidth();
  // A picture week is drawn by PictureWeekCell in place of the per-day cells.
  if (courseWeek_.isPictureWeek()) {
    auto cell =
        std::static_pointer_cast<PictureWeekCell>(tableView.dequeueReusableCell(PictureWeekCell::reuseIdentifier));
    cell->show(courseWeek_, w, kCourseThumbnailSuffix, kit::weakSelf(this));
    return cell;
  }
  auto cell = std::static_pointer_cast<CourseDayCell>(tableView.dequeueReusableCell(CourseDayCell::reuseIdentifier));
  // Only the first row is marked first; the today string is passed so the cell can compare it with
  // the day.
  cell->show(courseDays_.at(static_cast<std::size_t>(row)), dayLayout(row), row == 0, FuncPublic::today());
  return cell;
}

double CourseVC::courseRowHeight(int row) {
  return courseWeek_.isPictureWeek() ? PictureWeekCell::height(courseWeek_, kit::Device::screenWidth())
                                     : dayLayout(row).height;
}

// Cached per date, with a revision built from both halves' courses, the task's presence and
// first-row status. A change in any of these gives a new revision, and the closure measures the
// day when the cache calls it.
const CourseDayRow::Layout& CourseVC::dayLayout(int row) {
  const CourseDay& day = courseDays_.at(static_cast<std::size_t>(row));
  const bool firstRow = row == 0;
  const double width = kit::Device::screenWidth();
  return dayLayouts_.layout(
      day.date, RowRevision().add(day.shang).add(day.xia).add(day.homework.has_value()).add(firstRow).value(), width,
      [&] { return CourseDayRow::layout(day, width, firstRow); });
}

const CourseWorkRow::Layout& CourseVC::workLayout(int row) {
  const CourseWork& work = wkDatalist_.at(static_cast<std::size_t>(row));
  const double width = kit::Device::screenWidth();
  // Tasks are keyed by their id as text, with CourseWorkRow's own revision of the record.
  return workLayouts_.layout(std::to_string(work.id()), CourseWorkRow::revision(work), width,
                             [&] { return CourseWorkRow::layout(work, width); });
}

std::shared_ptr<kit::TableViewCell> CourseVC::workCell(kit::TableView& tableView, int row) {
  const CourseWork& work = wkDatalist_.at(static_cast<std::size_t>(row));
  auto weak = kit::weakSelf(this);
  CourseWorkRow::Actions actions;
  // The actions capture the row index; clickSubmit and clickDelete check it against the list when
  // run.
  actions.submit = [weak, row] {
    if (auto screen = weak.lock()) screen->clickSubmit(row);
  };
  actions.deleteAnswer = [weak, row] {
    if (auto screen = weak.lock()) screen->clickDelete(row);
  };
  actions.taskPhoto = [weak, work](std::size_t index) {
    if (auto screen = weak.lock()) SchedulePhotos::show(screen, FeedsApi::mediaPaths(work.piclist()), index);
  };
  actions.answerPhoto = [weak, work](std::size_t index) {
    // The answer is read from the record at tap time, so a deleted answer shows no photos.
    const auto answer = SchoolWeekApi::homeworkAnswer(work.replay());
    if (auto screen = weak.lock(); screen && answer) SchedulePhotos::show(screen, answer->pictures, index);
  };
  auto cell = std::static_pointer_cast<CourseWorkCell>(tableView.dequeueReusableCell(CourseWorkCell::reuseIdentifier));
  cell->show(work, workLayout(row), std::move(actions));
  return cell;
}

std::shared_ptr<kit::TableViewCell> CourseVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) {
  // Picks the builder by table pointer; every table other than the task table is treated as the
  // course table.
  return &tableView == workTable_.get() ? workCell(tableView, indexPath.row) : courseCell(tableView, indexPath.row);
}

double CourseVC::heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  return &tableView == workTable_.get() ? workLayout(indexPath.row).height : courseRowHeight(indexPath.row);
}

void CourseVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // Rows are not kept selected; taps act only through the cells' own buttons.
  tableView.deselectRowAtIndexPath(indexPath, true);
}
