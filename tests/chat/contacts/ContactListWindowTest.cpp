/*
 * Reaches the contact list as a user does: from the message list inside the app's navigation
 * controller, with the school fake listing nine demo friends. The test taps the contacts bar
 * button, waits for the replies, and checks the title, the index letters and the role counts, then
 * saves a screenshot. After that it searches by typing and pressing return, and clears by
 * backspacing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/ContactListVC.h"
#include "chat/conversations/MsgListVC.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "tests/chat/FriendRows.h"
#include "tests/support/ScreenTest.h"

namespace {

using chat_test::friendRow;

// The demo parent's friends as the school service lists them.
kit::Value demoFriends() {
  return {{"state", 200},
          {"data",
           {friendRow("1", "张园长", "2"), friendRow("2", "李老师", "1"), friendRow("4", "陈老师", "1"),
            friendRow("7", "小宝妈妈", "0"), friendRow("8", "豆豆妈妈", "0"), friendRow("9", "天天爸爸", "0"),
            friendRow("10", "果果妈妈", "0"), friendRow("15", "乐乐爸爸", "0"), friendRow("16", "乐乐奶奶", "0")}}};
}

class ContactListWindowTest : public test_support::ScreenTest {
 protected:
  ContactListWindowTest() : ScreenTest("contacts-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
    // Scripted in SetUp so the answer is ready before the list screen asks for it.
    school->script("/EaseMob/Friend/list", demoFriends());
  }
  void tearDownScreens() override { navigation.reset(); }

  std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(ContactListWindowTest, TheMessageTabOpensTheAddressBookWhereSearchNarrowsAndClearingRestores) {
  auto messages = std::make_shared<MsgListVC>();
  navigation = PmrNaviViewController::withRootViewController(messages);
  tester->window().setRootContent(navigation);
  tester->settle();
  const auto contactsButton = messages->navigationItem()->rightBarButtonItem()->customView();
  ASSERT_TRUE(tester->tap(*contactsButton));
  // Running the push transition to its end makes the list the top view controller.
  advance(kit::ViewController::transitionDuration);
  auto list = std::dynamic_pointer_cast<ContactListVC>(navigation->topViewController());
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_TRUE(tester->viewWithText("通讯录"));
  // 陈 C, 豆 D, 果 G, 李 and both 乐 L, 天 T, 小 X, 张 Z: seven sections.
  EXPECT_EQ(list->sections().indexArray, (std::vector<std::string>{"C", "D", "G", "L", "T", "X", "Z"}));
  // Friends 7, 8, 9, 10, 15 and 16 are parents, 2 and 4 are teachers, and 1 is the principal.
  EXPECT_TRUE(tester->viewWithText("共9人 家长6  老师2  园长1 "));
  EXPECT_FALSE(tester->writeScreenshotNamed("contacts").empty());

  ASSERT_TRUE(tester->tap(*list->searchBar()->textField()));
  tester->type("妈妈");
  tester->settle();
  EXPECT_EQ(list->mTableView()->numberOfSections(), 7);  // typing alone does not filter
  tester->pressReturn();
  tester->settle();
  // Return runs the search: "妈妈" matches 豆豆妈妈, 果果妈妈 and 小宝妈妈, under D, G and X, and the search bar
  // gives up focus.
  EXPECT_EQ(list->sections().indexArray, (std::vector<std::string>{"D", "G", "X"}));
  EXPECT_FALSE(list->searchBar()->isFirstResponder());

  ASSERT_TRUE(tester->tap(*list->searchBar()->textField()));
  // Two backspaces empty the field, and the emptied text alone brings back all seven sections,
  // with no return.
  tester->pressBackspace(2);
  tester->settle();
  EXPECT_EQ(list->mTableView()->numberOfSections(), 7);
}

}  // namespace
