#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/ui/GestureRecognizer.h"
#include "schoolday/attendance/SignDay.h"
#include "schoolday/attendance/SignRank.h"
#include "schoolday/calendar/NimCalendarLogic.h"

namespace kit {
class Label;
class ScrollView;
class View;
}  // namespace kit

class NimDraggableCalendarView;
class PMRMenuItem;

// "安全接送": the month calendar with one attendance mark per day, today's sign-in ranking of the
// class, and the menu of the attendance screens. Swipes and the arrows step the month.
class QDViewController : public BaseViewController,
                         public NimCalendarLogicDelegate,
                         public kit::GestureRecognizerDelegate {
 public:
  // The marks a day's "flag" picks: "1" a full day, "0" a partial one.
  static constexpr const char* fullMark = "mj_sign_a";
  static constexpr const char* partialMark = "mj_sign_b";

  QDViewController();

  void viewDidLoad() override;

  void goToPreviousMonth();
  void goToNextMonth();
  void clickShowMore();

  const std::string& mYear() const { return mYear_; }
  // Entry i belongs to day i + 1 of the shown month; none while the month's reply is awaited.
  const std::optional<std::vector<SignDay>>& datalist() const { return datalist_; }
  const std::shared_ptr<kit::ScrollView>& mScrollView() const { return mScrollView_; }
  const std::shared_ptr<kit::View>& rankView() const { return rankView_; }
  const std::shared_ptr<kit::Label>& monthLabel() const { return monthLabel_; }
  const std::shared_ptr<NimDraggableCalendarView>& calendarView() const { return calendarView_; }
  const std::shared_ptr<NimCalendarLogic>& calendarLogic() const { return calendarLogic_; }

  void calendarMonthDidChange() override {}
  void selectedCalendarDayBack(const NimCalendarDay& day) override;
  void changeBgImage(NimCalendarTileView& tile, const NimCalendarDay& day) override;

  bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer& recognizer,
                                                                           kit::GestureRecognizer& other) override;

 private:
  enum class Load { today, back, forward };

  void showCalendar();
  void addMonthBar();
  void addLegend();
  // Returns the banner's height.
  double addBanner();
  void getDatalist(Load load);
  void moveMonth(Load load);
  void getRanklist();
  void showRanklist(const std::vector<SignRank>& list);
  void openMenuItem(long index, PMRMenuItem& item);

  std::string mYear_;
  std::optional<std::vector<SignDay>> datalist_;
  std::shared_ptr<kit::ScrollView> mScrollView_;
  std::shared_ptr<kit::View> rankView_;
  std::shared_ptr<kit::Label> monthLabel_;
  std::shared_ptr<NimDraggableCalendarView> calendarView_;
  std::shared_ptr<NimCalendarLogic> calendarLogic_;
  // Only the newest month's reply is drawn: a reply for a month already left is dropped.
  std::uint64_t currentMonthRequest_ = 0;
};
