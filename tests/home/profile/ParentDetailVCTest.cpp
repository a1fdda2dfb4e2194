/*
 * Drives the parent-detail screen against a scripted school server. Each test scripts the detail
 * reply, pushes the screen for parent id 15 onto a fresh navigation stack, waits out the push
 * animation and the reply, and then reads what the table shows. The first test also posts
 * card-count notices, showing that only a notice whose owner key is this parent changes the card
 * row, and selects that row to reach the card list. The second test shows that a refused reply
 * leaves the rows empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "home/cards/CardListVC.h"
#include "home/profile/HomeNotifications.h"
#include "home/profile/ParentDetailVC.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "tests/support/ScreenTest.h"

namespace {

// The detail reply's data holds one card in card_no, so the card row first reads 1张.
const kit::Value kParent = {{"id", "15"},
                            {"name", "刘军"},
                            {"tel", "13800000015"},
                            {"relationship", "爸爸"},
                            {"card_no", kit::Value::array({{{"id", "4"}, {"no", "20150004"}}})}};

class ParentDetailVCTest : public test_support::ScreenTest {
 protected:
  ParentDetailVCTest() : ScreenTest("parent-detail-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
  }
  void tearDownScreens() override {
    navigation.reset();
    screen.reset();
  }

  // The reply is scripted before the push because replies are awaited only after it.
  void open(const kit::Value& reply) {
    school->script("/user/parentDetail", reply);
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    screen = std::make_shared<ParentDetailVC>();
    screen->setParent_id("15");
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<ParentDetailVC> screen;
};

TEST_F(ParentDetailVCTest, TheRowsShowTheParentAndOnlyTheirCardChangesCount) {
  open({{"state", 200}, {"data", kParent}});
  EXPECT_EQ(school->requests("/user/parentDetail").at(0).form.at("parent_id"), "15");
  for (const char* text : {"家长资料", "刘军", "13800000015", "爸爸", "1张"})
    EXPECT_TRUE(tester->viewWithText(text)) << text;

  auto& center = kit::NotificationCenter::defaultCenter();
  center.post(CardNumNotification, kit::Value::array(), {{CardOwnerKey, ""}});  // one's own list
  tester->settle();
  // The count stays at one because the notice above carried an empty owner, not this parent's id.
  EXPECT_TRUE(tester->viewWithText("1张"));
  center.post(CardNumNotification, kit::Value::array(), {{CardOwnerKey, "15"}});
  tester->settle();
  EXPECT_TRUE(tester->viewWithText("0张"));

  // Row 3 of section 0 is the card row. Selecting it pushes a card list bound to the same parent
  // id.
  screen->didSelectRowAtIndexPath(*screen->mTableView(), kit::IndexPath::forRow(3, 0));
  advance(kit::ViewController::transitionDuration);
  const auto cards = std::dynamic_pointer_cast<CardListVC>(navigation->topViewController());
  ASSERT_TRUE(cards);
  EXPECT_EQ(cards->parent_id(), "15");
}

TEST_F(ParentDetailVCTest, ARefusedDetailLeavesTheRowsEmpty) {
  // A non-200 state shows its msg as a toast and fills no fields, so the card row counts zero and
  // no name appears.
  open({{"state", 404}, {"msg", "家长不存在"}});
  EXPECT_EQ(toastText(), "家长不存在");
  EXPECT_TRUE(tester->viewWithText("0张"));
  EXPECT_FALSE(tester->viewWithText("刘军"));
}

}  // namespace
