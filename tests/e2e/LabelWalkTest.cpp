#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/ContactListVC.h"
#include "chat/contacts/ContactSectionHeader.h"
#include "chat/labels/ChooseFriendsCell.h"
#include "chat/labels/ChooseFriendsVC.h"
#include "chat/labels/GroupingVC.h"
#include "kit/ui/NavigationBar.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"

namespace e2e {
namespace {

// A step inside a screen (a row more or less, a new name) changes at least this share of it.
constexpr double kStepChange = 0.01;
// The one-field editor is grey with one white line, much as the empty label editor under it.
constexpr double kFieldEditorChange = 0.05;
// The label editor's name line and "添加成员" button on a screen wider than 320 points.
constexpr kit::Point kNameLine(kScreenWidth / 2, kit::NavigationBar::height + 64);
constexpr kit::Point kAddMembers(kScreenWidth / 2, kit::NavigationBar::height + 142);
// The one-field editor's text field.
constexpr kit::Point kNameField(kScreenWidth / 2, kit::NavigationBar::height + 44);

// The middle of a row of the label list.
kit::Point labelRow(int row) {
  return {kScreenWidth / 3, kit::NavigationBar::height + GroupingVC::rowHeight * (row + 0.5)};
}

// The middle of the first row of a section of the friend picker, whose sections hold one friend
// each in the demo (豆豆妈妈 under D, 果果妈妈 under G, ...).
kit::Point pickerRow(int section) {
  const double sectionHeight = ContactSectionHeader::height + ChooseFriendsCell::rowHeight;
  return {kScreenWidth / 2, kit::NavigationBar::height + ChooseFriendsVC::headerHeight + section * sectionHeight +
                                ContactSectionHeader::height + ChooseFriendsCell::rowHeight / 2};
}

// The demo parent, logged in through the window, opens her labels from the address book, makes a
// label of two friends, renames a label and deletes it.
class LabelWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
    contacts_ =
        std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(std::make_shared<ContactListVC>()));
    window_ = openWindow("parent");
    window_->moveTo(0, 0);
  }
  void TearDown() override {
    if (window_) {
      EXPECT_EQ(window_->close(), 0);
    }
    window_.reset();
    contacts_.reset();
    surroundings_.reset();
    AppWindowTest::TearDown();
  }

  // Clicks `point` and waits until the window changed by `share` and what it asked for arrived.
  void step(kit::Point point, double share, const std::string& what) { e2e::step(*window_, point, share, what); }
  // `walk` names the login's screenshots, apart from those of the walks beside it.
  void openLabels(const std::string& walk) {
    ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, "13800000001", walk + "-login", std::nullopt));
    step(tabBarItem(kMessageTab), kScreenChange, "the message tab opens");
    step(kRightButton, kScreenChange, "通讯录 opens");
    step(contacts_->centreOfText("我的分组"), kScreenChange, "我的分组 opens");
  }
  void typeName(const std::string& text, const std::string& what) {
    step(kNameField, 0, what + ": the field takes the caret");
    window_->type(text);
    step(kRightButton, kScreenChange, what + ": 保存 closes the one-field editor");
  }

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<ScreenTwin> contacts_;
  std::unique_ptr<AppWindow> window_;
};

TEST_F(LabelWalkTest, ALabelOfTwoFriendsIsMade) {
  ASSERT_NO_FATAL_FAILURE(openLabels("labels-made"));
  window_->screenshot("labels-made-1-demo-labels");
  step(kRightButton, kScreenChange, "the add button opens the editor");
  step(kNameLine, kFieldEditorChange, "the name line opens the one-field editor");
  typeName("Class A", "naming");
  step(kAddMembers, kScreenChange, "添加成员 opens the picker");
  step(pickerRow(0), kStepChange, "豆豆妈妈 is chosen");
  step(pickerRow(1), kStepChange, "果果妈妈 is chosen");
  window_->screenshot("labels-made-2-picker");
  step(kRightButton, kScreenChange, "确定 lists the two");
  window_->screenshot("labels-made-3-new-label");
  step(kRightButton, kScreenChange, "保存 makes the label");
  window_->screenshot("labels-made-4-three-labels");
}

// The demo label "家人", second in the list, is renamed and then deleted.
TEST_F(LabelWalkTest, ALabelIsRenamedAndDeleted) {
  ASSERT_NO_FATAL_FAILURE(openLabels("labels-renamed"));
  step(labelRow(1), kScreenChange, "家人 opens");
  step(kNameLine, kFieldEditorChange, "the name line opens the one-field editor");
  typeName("2", "renaming");
  window_->screenshot("labels-renamed-1-editor");
  step(kBackButton, kScreenChange, "back to the list");
  window_->screenshot("labels-renamed-2-list");

  // Swiped left, the row shows its delete button at the right edge.
  const kit::Point row = labelRow(1);
  dragAndWait(*window_, {kScreenWidth - 40, row.y}, {60, row.y}, 0);
  step({kScreenWidth - 30, row.y}, kStepChange, "删除 deletes the label");
  window_->screenshot("labels-renamed-3-deleted");
}

}  // namespace
}  // namespace e2e
