/*
 * Tests KidInfoVC, the child profile screen, against a scripted /User/kidinfo reply and stored
 * defaults. A failed load leaves the stored child shown, and parent and friend counts render the
 * same from text or numbers. The name field is locked, the birthday picker stops at the current
 * time, and the relation sheet can be cancelled or used to pick a new relation. Saving sends the
 * shown values and stores the reply. SetUp signs in and seeds both mKidInfo and mSchoolInfo. open
 * scripts the reply before pushing, waits for it and dismisses any toast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "home/profile/KidInfoVC.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/DatePicker.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "tests/support/ScreenTest.h"
#include "widgets/DatePickerView.h"

namespace {

// parents is stored as text and friends as a number, which the counts test relies on.
const kit::Value kStoredKid = {{"id", "1"},
                               {"name", "刘乐乐"},
                               {"sex", "1"},
                               {"headerpic", ""},
                               {"birthday", "2020-03-15"},
                               {"relation", "妈妈"},
                               {"parents", "2"},
                               {"friends", 1},
                               {"kindergarten", "芽芽屋幼儿园"},
                               {"class_name", "小一班"}};

class KidInfoVCTest : public test_support::ScreenTest {
 protected:
  KidInfoVCTest() : ScreenTest("kid-info-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
    FuncPublic::SaveDefaultInfo(kStoredKid, "mKidInfo");
    FuncPublic::SaveDefaultInfo({{"kid_name", "刘乐乐"}, {"kid_sex", "1"}, {"kindergarten_name", "芽芽屋幼儿园"}},
                                "mSchoolInfo");
  }
  void tearDownScreens() override {
    navigation.reset();
    screen.reset();
  }

  void open(const kit::Value& reply) {
    school->script("/User/kidinfo", reply);
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    screen = std::make_shared<KidInfoVC>();
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    dismissToast();
    tester->settle();
  }

  // Builds the cell directly through the table's data source and returns the text of its second
  // label. A cell with fewer than two labels gives an empty string.
  std::string rowValue(int row, int section) {
    const auto cell = screen->cellForRowAtIndexPath(*screen->mTableView(), kit::IndexPath::forRow(row, section));
    const auto labels = kit::findViews<kit::Label>(*cell);
    return labels.size() > 1 ? labels[1]->text() : "";
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<KidInfoVC> screen;
};

// With parents removed and friends set to non-numeric text, both counts read as zero. The 500
// reply must leave the stored child untouched.
TEST_F(KidInfoVCTest, AFailedLoadKeepsTheStoredChildAndCountsOfNoKindShowNone) {
  auto stored = kStoredKid;
  stored.erase("parents");
  stored["friends"] = "x";
  FuncPublic::SaveDefaultInfo(stored, "mKidInfo");
  open({{"state", 500}, {"msg", "服务器忙"}});
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mKidInfo"), stored);
  EXPECT_EQ(rowValue(0, 2), "妈妈");
  EXPECT_EQ(rowValue(1, 2), "0人");
  EXPECT_EQ(rowValue(2, 2), "0人");
}

// Section 2, rows 1 and 2, hold the parents and friends counts; "2" as text and 1 as a number both
// format with the same suffix.
TEST_F(KidInfoVCTest, CountsAsTextOrNumberShowTheSame) {
  open({{"state", 200}, {"data", kStoredKid}});  // parents "2", friends 1
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mKidInfo"), kStoredKid);
  EXPECT_EQ(rowValue(1, 2), "2人");
  EXPECT_EQ(rowValue(2, 2), "1人");
}

// The name in section 1, row 0, is shown but cannot take input. The picker's maximum date equals
// the main loop's current time, so no later date can be chosen.
TEST_F(KidInfoVCTest, TheNameCannotBeFocusedAndNoFutureBirthdayCanBePicked) {
  open({{"state", 200}, {"data", kStoredKid}});
  const auto cell = screen->cellForRowAtIndexPath(*screen->mTableView(), kit::IndexPath::forRow(0, 1));
  const auto name = kit::findView<kit::TextField>(*cell);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "刘乐乐");
  EXPECT_FALSE(name->isUserInteractionEnabled());

  screen->pressUpdateBorthday();
  tester->settle();
  const auto panel = tester->find<DatePickerView>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->mDatePicker()->maximumDate(), kit::RunLoop::main().now());
  panel->cancelAction();
}

// Fourteen buttons are thirteen relations plus cancel. Cancelling keeps the row's earlier value,
// while picking another relation replaces it.
TEST_F(KidInfoVCTest, TheRelationSheetOffersThirteenAndCancelKeepsTheRelation) {
  open({{"state", 200}, {"data", kStoredKid}});
  screen->selectRelation();
  advance(kit::ActionSheet::slideSeconds);
  auto sheet = tester->find<kit::ActionSheet>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->numberOfButtons(), 14);
  ASSERT_TRUE(tester->tapText("取消"));
  advance(kit::ActionSheet::slideSeconds);
  EXPECT_EQ(rowValue(0, 2), "妈妈");

  screen->selectRelation();
  advance(kit::ActionSheet::slideSeconds);
  ASSERT_TRUE(tester->tapText("外婆"));
  advance(kit::ActionSheet::slideSeconds);
  EXPECT_EQ(rowValue(0, 2), "外婆");
}

// The form carries the values as shown, not the reply's, so birthday is still the stored one. The
// reply's data then replaces mKidInfo, with a null headerpic stored as empty. Its birthday is
// copied into mSchoolInfo as kid_birthday, and the other school keys are kept.
TEST_F(KidInfoVCTest, SavingUnchangedSendsTheShownValuesAndStoresTheReply) {
  open({{"state", 200}, {"data", kStoredKid}});
  auto saved = kStoredKid;
  saved["birthday"] = "2020-04-01";
  saved["headerpic"] = nullptr;
  school->script("/User/updateKid", {{"state", 200}, {"msg", "保存成功"}, {"data", saved}});
  screen->clickSave();
  ASSERT_TRUE(waitForReplies());
  const auto requests = school->requests("/User/updateKid");
  ASSERT_EQ(requests.size(), 1u);
  const std::map<std::string, std::string> sent = {
      {"headerpic", ""}, {"sex", "1"}, {"birthday", "2020-03-15"}, {"relation", "妈妈"}};
  for (const auto& [key, value] : sent) EXPECT_EQ(requests[0].form.at(key), value) << key;
  const auto kid = FuncPublic::GetDefaultInfo("mKidInfo");
  EXPECT_EQ(kid["birthday"], "2020-04-01");
  EXPECT_EQ(kid["headerpic"], "");
  const auto schoolInfo = FuncPublic::GetDefaultInfo("mSchoolInfo");
  EXPECT_EQ(schoolInfo["kid_birthday"], "2020-04-01");
  EXPECT_EQ(schoolInfo["kindergarten_name"], "芽芽屋幼儿园");
}

// Every row of the seeded child must be on screen, including sex shown as text rather than "1" and
// both counts with their suffix.
TEST_F(KidInfoVCTest, TheDemoChildShowsEveryRow) {
  open({{"state", 200}, {"data", kStoredKid}});
  for (const char* text : {"我的孩子", "男", "2020-03-15", "妈妈", "2人", "1人", "芽芽屋幼儿园", "小一班"}) {
    EXPECT_TRUE(tester->viewWithText(text)) << text;
  }
  EXPECT_FALSE(tester->writeScreenshotNamed("kid-info").empty());
}

}  // namespace
