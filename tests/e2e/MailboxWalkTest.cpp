#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "home/MailboxAddVC.h"
#include "home/MailboxListVC.h"
#include "home/TxaddVC.h"
#include "home/TxlistVC.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "widgets/XMTextView.h"

namespace e2e {
namespace {

constexpr double kTwinLoad = 10;
constexpr const char* kSubmit = "提交";
constexpr const char* kConfirmTime = "确定";
constexpr const char* kDelete = "删除";
constexpr const char* kLetter = "Could the children play outside more often";
constexpr const char* kReminder = "Bring the water bottle";
// The navigation bar's add button.
constexpr kit::Point kAddButton(kScreenWidth - 24, 42);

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
};

TEST_F(MailboxWalkTest, AParentWritesALetterAndAddsAndDeletesAReminder) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("mailbox", "园长信箱"));
  window_->screenshot("mailbox-1-letters");

  step(kAddButton, screenChange, "the letter form opens");
  {
    const auto letter = std::make_shared<MailboxAddVC>();
    ScreenTwin form(PmrNaviViewController::withRootViewController(letter));
    write(form, *letter->tvContent(), kLetter);
    window_->screenshot("mailbox-2-letter-written");
    step(form.centreOfText(kSubmit), screenChange, "the letter is sent and the list shows again");
  }
  window_->screenshot("mailbox-3-letter-sent");
  {
    ListTwin<MailboxListVC> letters;
    ASSERT_TRUE(letters.loaded);
    EXPECT_TRUE(letters.shows(kLetter)) << "the new letter stands on top of the list";
  }
  back();

  openTile("定时提醒");
  window_->screenshot("reminder-1-list");
  step(kAddButton, screenChange, "the reminder form opens");
  {
    const auto reminder = std::make_shared<TxaddVC>();
    ScreenTwin form(PmrNaviViewController::withRootViewController(reminder));
    write(form, *reminder->tvContent(), kReminder);
    stepBoth(form, *reminder->timebtn(), screenChange, "the time wheel rises");
    window_->screenshot("reminder-2-time-wheel");
    stepBoth(form, *form.tester().viewWithText(kConfirmTime), screenChange, "the time is taken");
    window_->screenshot("reminder-3-written");
    step(form.centreOfText(kSubmit), screenChange, "the reminder is added and the list shows again");
  }
  window_->screenshot("reminder-4-added");

  {
    ListTwin<TxlistVC> reminders;
    ASSERT_TRUE(reminders.loaded);
    ASSERT_TRUE(reminders.shows(kReminder)) << "the new reminder is listed";
    ASSERT_EQ(reminders.list->datalist().front().value("content", ""), kReminder) << "the new reminder comes first";
    ScreenTwin& twin = *reminders.twin;
    const auto text = twin.tester().viewWithText(kReminder);
    ASSERT_TRUE(text);
    const auto rowDelete = kit::findViewWithText(*text->superview(), kDelete);
    ASSERT_TRUE(rowDelete) << "the reminder's card has its delete button";
    ASSERT_NO_FATAL_FAILURE(deleteAfterAsking(
        twin, twin.centreOfView(rowDelete.get()), [&] { EXPECT_TRUE(twin.tester().tap(*rowDelete)); },
        "reminder-5-asked"));
  }
  window_->screenshot("reminder-6-deleted");
  ListTwin<TxlistVC> reminders;
  ASSERT_TRUE(reminders.loaded);
  EXPECT_FALSE(reminders.shows(kReminder)) << "the deleted reminder is gone from the service";
}

}  // namespace
}  // namespace e2e
