#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "schoolday/course/CourseDayRow.h"
#include "schoolday/course/CourseWork.h"
#include "schoolday/course/CourseWorkRow.h"
#include "schoolday/week/WeekSchedule.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class Label;
class ScrollView;
class SegmentedControl;
class TableView;
}  // namespace kit

// "课程安排" / "亲子任务": the course schedule a week at a time, and the class's parent-child
// tasks with the user's answers, on two pages under a segmented title.
class CourseVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  enum Page { coursePage = 0, workPage = 1 };
  // The system-message codes whose rows light the task page's red dot.
  static constexpr long workMessageCode = 203;
  static constexpr const char* emptyText = "暂无本周课程信息";

  CourseVC();
  ~CourseVC() override;

  // The page shown first; set before the screen is pushed.
  void setFlag(int flag) { flag_ = flag; }

  void viewDidLoad() override;

  int flag() const { return flag_; }
  long csPage() const { return courseWeek_.page(); }
  const WeekSchedule& courseWeek() const { return courseWeek_; }
  const std::vector<CourseWork>& wkDatalist() const { return wkDatalist_; }
  int wkPage() const { return wkPage_; }
  const std::shared_ptr<kit::TableView>& courseTable() const { return courseTable_; }
  const std::shared_ptr<kit::TableView>& workTable() const { return workTable_; }
  const std::shared_ptr<kit::Label>& pushLabel() const { return push_label_; }

  void segmentAction();
  void clickPreweek();
  void clickNextweek();
  void clickToday();
  void workPreData();
  void workNextData();
  void clickDelete(int row);

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

 private:
  void addTwoView();
  std::shared_ptr<kit::TableView> makeTable(kit::Rect frame);
  void toSelectView();
  void toTopView();
  void refPushInfo();
  void getCourseData(long offset, bool withOwner);
  void applyCourseReply(long offset, const TrellHTTPResult& result);
  void getWorkData(bool withOwner);
  void applyWorkReply(int page, const TrellHTTPResult& result);
  void deleteAnswer(const CourseWork& work, const std::string& handId);
  void addHomeWork(int row);
  void clickSubmit(int row);
  std::shared_ptr<kit::TableViewCell> courseCell(kit::TableView& tableView, int row);
  std::shared_ptr<kit::TableViewCell> workCell(kit::TableView& tableView, int row);
  double courseRowHeight(int row);
  void reloadCourseTable();
  const CourseDayRow::Layout& dayLayout(int row);
  const CourseWorkRow::Layout& workLayout(int row);

  int flag_ = coursePage;
  WeekSchedule courseWeek_;
  // The day rows of the week shown, read once from its rows whenever they change.
  std::vector<CourseDay> courseDays_;
  std::vector<CourseWork> wkDatalist_;
  RowLayoutCache<CourseDayRow::Layout> dayLayouts_;
  RowLayoutCache<CourseWorkRow::Layout> workLayouts_;
  int wkPage_ = 0;
  std::string wk_reftime_;
  // Only the newest task request's reply is applied: a pull-down supersedes a load-more.
  std::uint64_t currentWorkRequest_ = 0;
  std::shared_ptr<kit::SegmentedControl> segment_;
  std::shared_ptr<kit::Label> push_label_;
  std::shared_ptr<kit::ScrollView> pages_;
  std::shared_ptr<kit::TableView> courseTable_;
  std::shared_ptr<kit::TableView> workTable_;
};
