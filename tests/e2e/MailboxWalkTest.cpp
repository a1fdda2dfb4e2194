#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/frame/PmrNaviViewController.h"
#include "home/records/MailboxAddVC.h"
#include "home/records/MailboxListVC.h"
#include "home/records/TxaddVC.h"
#include "home/records/TxlistVC.h"
#include "kit/foundation/Calendar.h"
#include "kit/foundation/Clock.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/DatePicker.h"
#include "kit/ui/Label.h"
#include "kit/ui/PickerView.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"
#include "widgets/XMTextView.h"

namespace e2e {
namespace {

constexpr const char* kSubmit = "提交";
constexpr const char* kConfirmTime = "确定";
constexpr const char* kDelete = "删除";
constexpr const char* kLetter = "Could the children play outside more often";
constexpr const char* kReminder = "Bring the water bottle";
constexpr const char* kTooLong = "内容超过限定字数";
constexpr const char* kUnhandled = "未处理";
// One character more than a letter may hold.
const std::string kLongLetter(MailboxAddVC::kMaxLength + 1, 'a');
// The reminder's time, as the picker's hour and minute rows.
constexpr int kHour = 8;
constexpr int kMinute = 5;
constexpr const char* kReminderTime = "08:05";
// A tap this many rows above or below the picker's band turns a wheel that far; farther rows
// lie at the panel's edge.
constexpr int kRowsPerTap = 2;
// What the wheel that opens on the current minute needs, to open on the minute the walk reads.
constexpr int kSecondsLeftInMinute = 10;
// The navigation bar's add button.
constexpr kit::Point kAddButton = kRightButton;

// A twin of a list of the user's own records, once its first page has come.
template <class List>
struct ListTwin {
  ListTwin() : list(std::make_shared<List>()) {
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(list));
    loaded = twin->waitFor([&] { return !list->datalist().empty(); }, kTwinLoad);
  }
  bool shows(const std::string& text) { return twin->tester().viewWithText(text) != nullptr; }

  std::shared_ptr<List> list;
  std::unique_ptr<ScreenTwin> twin;
  bool loaded = false;
};

class MailboxWalkTest : public HomeFlowWalk {
 protected:
  // Clicks the form's text and types `text` in it.
  void write(ScreenTwin& form, const XMTextView& input, const std::string& text) {
    window_->click(form.centreOfView(&input));
    window_->type(text);
  }

  // Turns the window's wheel `component` of `picker` (a twin's, to learn where it stands) from
  // `row` to `target` by clicks on the rows above or below its band, as a person would.
  void turnWheel(const kit::PickerView& picker, int component, int row, int target) {
    const kit::Rect wheel = picker.componentFrame(component);
    while (row != target) {
      const int rows = std::clamp(target - row, -kRowsPerTap, kRowsPerTap);
      const double y = picker.bounds().height() / 2 + rows * kit::PickerView::rowHeight;
      tap(*window_, picker.convertPointToView({wheel.midX(), y}, nullptr));
      row += rows;
    }
  }
};

// The hour and minute the clock shows, once far enough from the next minute that a picker opened
// now opens on them.
kit::DateComponents timeWithRoomInTheMinute() {
  const kit::Calendar calendar;
  kit::DateComponents now = calendar.components(kit::SystemClock().now());
  if (now.second > 60 - kSecondsLeftInMinute) {
    std::this_thread::sleep_for(std::chrono::seconds(61 - now.second));
    now = calendar.components(kit::SystemClock().now());
  }
  return now;
}

TEST_F(MailboxWalkTest, AParentsLetterTooLongIsRefusedAndOneSentIsDeleted) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("mailbox", "园长信箱"));
  window_->screenshot("mailbox-1-letters");

  step(kAddButton, kScreenChange, "the letter form opens");
  {
    const auto letter = std::make_shared<MailboxAddVC>();
    ScreenTwin form(PmrNaviViewController::withRootViewController(letter));
    const kit::Rect counter = form.frameOfView(letter->wordCount().get());
    EXPECT_EQ(WindowPixels(window_->settledPng()).redShare(counter), 0) << "an empty letter's counter is grey";
    write(form, *letter->tvContent(), kLongLetter);
    window_->screenshot("mailbox-2-too-long");
    EXPECT_GT(WindowPixels(window_->settledPng()).redShare(counter), 0.02) << "the counter past 200 characters is red";

    // The twin shows what the window says to a letter too long.
    EXPECT_TRUE(form.tester().tap(*letter->tvContent()));
    form.tester().type(kLongLetter);
    EXPECT_TRUE(form.tester().tap(*form.tester().viewWithText(kSubmit)));
    EXPECT_TRUE(form.waitForText(kTooLong)) << "the twin refuses the letter";
    step(form.centreOfText(kSubmit), stepChange, "the form says the letter is too long");
    window_->screenshot("mailbox-3-refused");
  }
  back();
  window_->screenshot("mailbox-4-letters-again");

  step(kAddButton, kScreenChange, "the letter form opens again, empty");
  {
    const auto letter = std::make_shared<MailboxAddVC>();
    ScreenTwin form(PmrNaviViewController::withRootViewController(letter));
    write(form, *letter->tvContent(), kLetter);
    window_->screenshot("mailbox-5-letter-written");
    step(form.centreOfText(kSubmit), kScreenChange, "the letter is sent and the list shows again");
  }
  window_->screenshot("mailbox-6-letter-sent");
  {
    ListTwin<MailboxListVC> letters;
    ASSERT_TRUE(letters.loaded);
    ASSERT_EQ(letters.list->datalist().front().content, kLetter) << "the new letter stands on top";
    for (const auto& stored : letters.list->datalist()) {
      EXPECT_NE(stored.content, kLongLetter) << "the letter too long was never sent";
    }
    ScreenTwin& twin = *letters.twin;
    const auto text = twin.tester().viewWithText(kLetter);
    ASSERT_TRUE(text);
    const auto rowDelete = kit::findView<kit::Button>(*text->superview());
    ASSERT_TRUE(rowDelete) << "the letter's card has its delete button";
    ASSERT_NO_FATAL_FAILURE(deleteAfterAsking(
        twin, twin.centreOfView(rowDelete.get()), [&] { EXPECT_TRUE(twin.tester().tap(*rowDelete)); },
        "mailbox-7-delete-asked"));
  }
  window_->screenshot("mailbox-8-letter-deleted");
  {
    ListTwin<MailboxListVC> letters;
    ASSERT_TRUE(letters.loaded);
    EXPECT_FALSE(letters.shows(kLetter)) << "the deleted letter is gone from the service";
  }
}

TEST_F(MailboxWalkTest, AParentAddsAReminderForFiveAfterEightAndDeletesIt) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("reminder", "定时提醒"));
  window_->screenshot("reminder-1-list");
  step(kAddButton, kScreenChange, "the reminder form opens");
  {
    const auto reminder = std::make_shared<TxaddVC>();
    ScreenTwin form(PmrNaviViewController::withRootViewController(reminder));
    write(form, *reminder->tvContent(), kReminder);
    // The wheels open on the time the window's panel rises, so that it is read first.
    const kit::DateComponents opened = timeWithRoomInTheMinute();
    stepBoth(form, *reminder->timebtn(), kScreenChange, "the time wheel rises");
    window_->screenshot("reminder-2-time-wheel");
    const auto picker = form.tester().find<kit::DatePicker>();
    ASSERT_TRUE(picker) << "the twin's panel holds a time wheel";
    const kit::PickerView& wheels = *picker->pickerView();
    turnWheel(wheels, 0, opened.hour, kHour);
    turnWheel(wheels, 1, opened.minute, kMinute);
    window_->screenshot("reminder-3-time-turned");
    stepBoth(form, *form.tester().viewWithText(kConfirmTime), kScreenChange, "the time is taken");
    window_->screenshot("reminder-4-written");
    step(form.centreOfText(kSubmit), kScreenChange, "the reminder is added and the list shows again");
  }
  window_->screenshot("reminder-5-added");

  {
    ListTwin<TxlistVC> reminders;
    ASSERT_TRUE(reminders.loaded);
    ASSERT_TRUE(reminders.shows(kReminder)) << "the new reminder is listed";
    ASSERT_EQ(reminders.list->datalist().front().content, kReminder) << "the new reminder comes first";
    ScreenTwin& twin = *reminders.twin;
    const auto text = twin.tester().viewWithText(kReminder);
    ASSERT_TRUE(text);
    const auto rowDelete = kit::findViewWithText(*text->superview(), kDelete);
    ASSERT_TRUE(rowDelete) << "the reminder's card has its delete button";
    EXPECT_TRUE(kit::findViewWithText(*text->superview(), kUnhandled)) << "the new reminder waits for a teacher";
    EXPECT_TRUE(kit::findViewWithText(*text->superview(), kReminderTime)) << "the wheels were turned to its time";
    ASSERT_NO_FATAL_FAILURE(deleteAfterAsking(
        twin, twin.centreOfView(rowDelete.get()), [&] { EXPECT_TRUE(twin.tester().tap(*rowDelete)); },
        "reminder-6-asked"));
  }
  window_->screenshot("reminder-7-deleted");
  ListTwin<TxlistVC> reminders;
  ASSERT_TRUE(reminders.loaded);
  EXPECT_FALSE(reminders.shows(kReminder)) << "the deleted reminder is gone from the service";
}

}  // namespace
}  // namespace e2e
