/*
 * Drives CardListVC and the AddCardVC it pushes, inside a real navigation stack and against a
 * scripted school service. The tests cover the five-card limit, deleting a card chosen by row, and
 * checking a typed card number before adding it. SetUp signs in and subscribes to
 * CardNumNotification, pushing each notification's owner value into `announced` so tests can see
 * which parent's list was told to change. Call open before openAdd, because openAdd taps the
 * list's add button and then reads the navigation top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/cards/AddCardVC.h"
#include "home/cards/CardListVC.h"
#include "home/profile/HomeNotifications.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TextField.h"
#include "tests/support/ScreenTest.h"

namespace {

// Builds cards with ids "1" to count, each number made by appending its id to a fixed prefix. For
// example, cards(3) gives ids 1, 2 and 3, so row 1 is the card with id "2".
kit::Value cards(int count) {
  kit::Value list = kit::Value::array();
  for (int i = 1; i <= count; ++i) list.push_back({{"id", std::to_string(i)}, {"no", "2015000" + std::to_string(i)}});
  return list;
}

class CardListVCTest : public test_support::ScreenTest {
 protected:
  CardListVCTest() : ScreenTest("card-list-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
    // A userInfo without the owner key records "?", so a notification that names no owner still
    // shows up and fails the equality checks.
    kit::NotificationCenter::defaultCenter().addObserver(this, CardNumNotification,
                                                         [this](const kit::Value&, const kit::Value& userInfo) {
                                                           announced.push_back(userInfo.value(CardOwnerKey, "?"));
                                                         });
  }
  // Removing the observer first stops later posts from reaching the lambda, which captures this
  // fixture.
  void tearDownScreens() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    navigation.reset();
    list.reset();
  }

  // Builds a fresh navigation stack on each call, so a test can open twice without the earlier
  // list staying on top. The list gets its cards and parent id before the push. The clock then
  // moves past the push animation before settling.
  void open(const kit::Value& cardList, const std::string& parentId = "") {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    list = std::make_shared<CardListVC>();
    list->setCardList(cardList);
    list->setParent_id(parentId);
    navigation->pushViewController(list, true);
    advance(kit::ViewController::transitionDuration);
    tester->settle();
  }

  // Returns null when the tap leaves something other than an AddCardVC on top, which is how the
  // limit test detects that no add screen was pushed.
  std::shared_ptr<AddCardVC> openAdd() {
    list->clickAddCard();
    advance(kit::ViewController::transitionDuration);
    tester->settle();
    return std::dynamic_pointer_cast<AddCardVC>(navigation->topViewController());
  }

  std::vector<std::string> announced;
  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<CardListVC> list;
};

// With five cards the add screen is refused and a toast appears; with four it opens. The toast is
// dismissed between the two opens so it cannot carry over.
TEST_F(CardListVCTest, FiveCardsIsTheLimit) {
  open(cards(5));
  EXPECT_FALSE(openAdd());
  EXPECT_EQ(toastText(), "最多只能添加5张考勤卡");
  dismissToast();

  open(cards(4));
  EXPECT_TRUE(openAdd());
}

// With three cards, row 1 is id "2". After the alert's delete button is tapped, the request must
// carry that id, rows 0 and 2 must remain in order, and exactly one notification must name parent
// "15".
TEST_F(CardListVCTest, DeletingTheSecondOfThreeRemovesExactlyThatCardAndSaysWhose) {
  open(cards(3), "15");
  school->script("/user/delCard", {{"state", 200}, {"msg", "删除成功"}});
  list->confirmDelete(1);
  tester->settle();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "是否删除该考勤卡，删除将不可恢复！");
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "删除")));
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(school->requests("/user/delCard").at(0).form.at("card_id"), "2");
  EXPECT_EQ(list->datalist(), kit::Value::array({cards(3)[0], cards(3)[2]}));
  EXPECT_EQ(announced, std::vector<std::string>{"15"});
}

TEST_F(CardListVCTest, ABadNumberIsRefusedBeforeAnyRequestAndANewCardJoinsOnlyItsOwnersList) {
  open(cards(1), "15");
  auto add = openAdd();
  ASSERT_TRUE(add);
  struct Case {
    std::string typed;
    std::string toast;
  };
  // Empty, blank-only and non-digit input each get their own toast; the request count after the
  // loop shows none of them reached /user/addCard.
  for (const Case& one :
       {Case{"", "请输入考勤卡号"}, Case{"   ", "请输入考勤卡号"}, Case{"12ab", "请输入正确的考勤卡号"}}) {
    SCOPED_TRACE(one.typed);
    add->tfcard()->setText(one.typed);
    add->clickAddCard();
    EXPECT_EQ(toastText(), one.toast);
    dismissToast();
  }
  EXPECT_EQ(requestCount("/user/addCard"), 0u);

  auto ownList = std::make_shared<CardListVC>();  // one's own cards, alive below another screen
  ownList->setCardList(cards(2));
  ownList->viewDidLoad();
  // The reply's data "9" becomes the new card's id, as the check on the last row of `list` shows.
  school->script("/user/addCard", {{"state", 200}, {"msg", "添加成功"}, {"data", "9"}});
  add->tfcard()->setText("30000001");
  add->clickAddCard();
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/user/addCard").at(0).form;
  EXPECT_EQ(sent.at("card_no"), "30000001");
  EXPECT_EQ(sent.at("parent_id"), "15");
  EXPECT_EQ(list->datalist().back(), (kit::Value{{"id", "9"}, {"no", "30000001"}}));
  // ownList has no parent id and keeps its two cards, and only parent "15" is announced.
  EXPECT_EQ(ownList->datalist().size(), 2u);
  EXPECT_EQ(announced, std::vector<std::string>{"15"});
}

}  // namespace
