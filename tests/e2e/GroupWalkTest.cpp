#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/ContactListVC.h"
#include "chat/groups/GroupChatChangeProfileVC.h"
#include "chat/groups/GroupChatDetailVC.h"
#include "chat/groups/GroupChatListVC.h"
#include "kit/foundation/AppPaths.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"
#include "tests/e2e/ChatWindowsTest.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"
#include "widgets/QAlert.h"

namespace e2e {
namespace {

constexpr const char* kClassGroup = "1000000001";
constexpr const char* kClassGroupMembers = "全部成员(8)";
constexpr const char* kClearHistory = "清空聊天记录";
// A screen's list scrolled by a drag from its foot to its head lands at its end.
constexpr kit::Point kListFoot(kScreenWidth / 2, kScreenHeight - 40);
constexpr kit::Point kListHead(kScreenWidth / 2, 80);
constexpr double kFlick = 0.1;
// A change of the member grid or list (a name, a member less) changes at least this share.
constexpr double kMembersChange = 0.0005;
// The message tab with a row less changes at least this share.
constexpr double kRowChange = 0.01;
// The 群聊 list's first row, and how much of it a row of another group, or none, changes.
const kit::Rect kFirstGroupRow(0, kit::NavigationBar::height, kScreenWidth, GroupChatListVC::rowHeight);
constexpr double kGroupRowChange = 0.05;
// Where a conversation's bubbles are: below the navigation bar, above the input bar.
constexpr double kInputBarHeight = 50;
const kit::Rect kBubbles(0, kit::NavigationBar::height, kScreenWidth,
                         kScreenHeight - kit::NavigationBar::height - kInputBarHeight);
// An empty conversation's area is background but for a stray pixel.
constexpr double kEmptyShare = 0.999;
// Clearing the history shows a hint over the conversation for this long.
constexpr double kHintSeconds = kit::Toast::fadeInSeconds + kit::Toast::displaySeconds + kit::Toast::fadeOutSeconds;

// Where the group detail's controls are, from a twin logged in as the window's user: its rows
// depend on the members the service answers.
struct GroupDetailPlaces {
  kit::Point allMembers;
  kit::Point myNickname;
  kit::Point clearHistoryAtTheEnd;  // with the list scrolled to its end
  kit::Point confirmClear;
  kit::Point leaveAtTheEnd;
  kit::Point confirmLeave;
};

// Where the nickname editor's field and its clear button are.
struct NicknameEditorPlaces {
  kit::Point field;
  kit::Point clear;
};

NicknameEditorPlaces placesOfNicknameEditor() {
  const auto editor = std::make_shared<GroupChatChangeProfileVC>(
      "刘乐乐家长", GroupChatChangeProfileVC::groupNicknameType, GroupChatChangeProfileVC::CallBack{});
  ScreenTwin twin(PmrNaviViewController::withRootViewController(editor));
  const auto field = editor->textField();
  return {twin.centreOfView(field.get()), field->convertPointToView(field->clearButtonRect().center(), nullptr)};
}

// The address book's 群聊 row.
kit::Point groupsRow() {
  ScreenTwin twin(PmrNaviViewController::withRootViewController(std::make_shared<ContactListVC>()));
  return twin.centreOfText("群聊");
}

// The class group's members and the demo parent's group nickname change in one window and show
// in the other's; the parent empties the conversation and leaves the group.
class GroupWalkTest : public ChatWindowsTest {
 protected:
  // The twins read the login that `device`'s window stored, from a copy of its preferences in a
  // home of their own and of its keychain (where the device's id is, which the session is bound to).
  void twinsLogInAs(const std::string& device) {
    kit::AppPaths::setHome(sandbox_ / device / "home");
    const auto windowPreferences = kit::AppPaths::preferences();
    kit::AppPaths::setHome(sandbox_ / "twin-home");
    ASSERT_TRUE(kit::AppPaths::createFolders());
    std::filesystem::copy(windowPreferences, kit::AppPaths::preferences(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(sandbox_ / device / "keychain.json", sandbox_ / "keychain.json",
                               std::filesystem::copy_options::overwrite_existing);
  }

  GroupDetailPlaces placesOfGroupDetail() {
    const auto detail = std::make_shared<GroupChatDetailVC>(GroupChatDetailVC::CallBack{}, nullptr);
    detail->setGroupID(kClassGroup);
    ScreenTwin twin(PmrNaviViewController::withRootViewController(detail));
    if (!eventually([&] { return twin.waitForText(kClassGroupMembers); }, kTwinLoad)) {
      throw std::runtime_error("the twin's members do not arrive: it knows " +
                               std::to_string(detail->members().size()));
    }
    GroupDetailPlaces places{
        twin.centreOfText(kClassGroupMembers), twin.centreOfText("我在本群的昵称"), {}, {}, {}, {}};
    const auto table = detail->tableView();
    table->setContentOffset({0, table->contentSize().height - table->bounds().height()});
    twin.waitForText(GroupChatDetailVC::leaveTitle);
    places.leaveAtTheEnd = twin.centreOfText(GroupChatDetailVC::leaveTitle);
    places.clearHistoryAtTheEnd = twin.centreOfText(kClearHistory);
    // The question is a sheet whose item repeats the row's words; asking changes nothing yet.
    twin.tester().tapAt(places.clearHistoryAtTheEnd);
    twin.runFor(kTwinAnimations);
    const auto sheet = twin.tester().find<QAlert>();
    const auto clearItem = sheet ? kit::findViewWithText(*sheet, kClearHistory) : nullptr;
    if (!clearItem) throw std::runtime_error("the twin's clear question does not show");
    places.confirmClear = twin.centreOfView(clearItem.get());
    sheet->removeFromSuperview();
    detail->deleteAndExitGroupChat();
    if (!twin.waitForText("确定")) throw std::runtime_error("the twin's leave question does not show");
    places.confirmLeave = twin.centreOfText("确定");
    return places;
  }

  // From the message tab through the group's conversation to its detail.
  void openGroupDetail(AppWindow& window, const DemoUser& user) {
    openConversation(window, user, kClassGroup);
    step(window, kRightButton, kScreenChange, "the group's detail opens");
  }
  // Whether the window's conversation shows no bubble: its area between the navigation bar and
  // the input bar is all of the background's colour.
  static bool showsNoBubbles(AppWindow& window) {
    const WindowPixels pixels(window.settledPng());
    const kit::Color background = pixels.at(1, int(kBubbles.y()) + 1);
    return pixels.share(kBubbles, [&](const kit::Color& colour) { return colour == background; }) > kEmptyShare;
  }
  // The window's 群聊 list, from the message tab's address book and back.
  kit::Data groupList(AppWindow& window, kit::Point groupsRow, const std::string& screenshot) {
    step(window, kRightButton, kScreenChange, "the address book opens");
    step(window, groupsRow, kScreenChange, "群聊 opens");
    const kit::Data list = window.settledPng();
    window.screenshot(screenshot);
    for (int screen = 0; screen < 2; ++screen) {
      goBack(window);
    }
    return list;
  }
  static double difference(const kit::Data& one, const kit::Data& other, kit::Rect area = kWholeScreen) {
    return WindowPixels(one).differenceFrom(WindowPixels(other), area);
  }

  // Back to the group's conversation and into its detail again, which asks the service anew.
  void reopenGroupDetail(AppWindow& window) {
    goBack(window);
    step(window, kRightButton, kScreenChange, "the group's detail opens again");
  }
};

TEST_F(GroupWalkTest, ANewGroupNicknameAndALeavingMemberShowInTheOtherWindow) {
  const DemoUser parent = demoUser("13800000001");
  const DemoUser teacher = demoUser("13800000002");
  const kit::Point groups = groupsRow();
  auto parentWindow = openMessages(parent, "group-parent", 0);
  ASSERT_FALSE(HasFatalFailure());
  auto teacherWindow = openMessages(teacher, "group-teacher", VirtualDisplay::width - int(kScreenWidth));
  ASSERT_FALSE(HasFatalFailure());
  const kit::Data groupsBefore = groupList(*parentWindow, groups, "group-01-parent-groups");
  const kit::Data messagesBefore = parentWindow->settledPng();
  openConversation(*parentWindow, parent, kClassGroup);
  EXPECT_FALSE(showsNoBubbles(*parentWindow)) << "the demo conversation shows its bubbles";
  step(*parentWindow, kRightButton, kScreenChange, "the group's detail opens");
  parentWindow->screenshot("group-02-parent-detail");
  openGroupDetail(*teacherWindow, teacher);
  const kit::Data teachersDetail = teacherWindow->settledPng();
  teacherWindow->screenshot("group-03-teacher-detail");
  ASSERT_NO_FATAL_FAILURE(twinsLogInAs("group-parent"));
  const GroupDetailPlaces places = placesOfGroupDetail();

  // The teacher's member list, as the group's owner sees it.
  step(*teacherWindow, places.allMembers, kScreenChange, "the member list opens");
  teacherWindow->screenshot("group-04-teacher-members");
  goBack(*teacherWindow);

  // The parent renames herself in the group; the teacher's detail, opened again, shows the new name.
  const NicknameEditorPlaces editor = placesOfNicknameEditor();
  step(*parentWindow, places.myNickname, kScreenChange, "the nickname editor opens");
  parentWindow->click(editor.field);
  parentWindow->click(editor.clear);
  parentWindow->type("Lele Mama");
  parentWindow->screenshot("group-05-parent-renames");
  step(*parentWindow, kRightButton, kScreenChange, "the new nickname is saved and the detail shows again");
  parentWindow->screenshot("group-06-parent-renamed");
  reopenGroupDetail(*teacherWindow);
  const kit::Data renamed = teacherWindow->settledPng();
  EXPECT_GT(difference(renamed, teachersDetail), kMembersChange)
      << "the teacher's detail shows the parent's new nickname";
  teacherWindow->screenshot("group-07-teacher-sees-nickname");

  // The parent empties the conversation: back in it, no bubble is left.
  dragAndWait(*parentWindow, kListFoot, kListHead, kFlick);
  parentWindow->screenshot("group-08-parent-scrolled");
  step(*parentWindow, places.clearHistoryAtTheEnd, 0.05, "the clear question shows");
  parentWindow->screenshot("group-09-parent-clear-asked");
  step(*parentWindow, places.confirmClear, 0.05, "the question goes");
  goBack(*parentWindow);
  // The hint that the history went may still cover the conversation when it shows again.
  EXPECT_TRUE(eventually([&] { return showsNoBubbles(*parentWindow); }, kHintSeconds))
      << "the conversation shows no bubbles";
  parentWindow->screenshot("group-10-parent-conversation-emptied");
  step(*parentWindow, kRightButton, kScreenChange, "the group's detail opens again");

  // The parent leaves; the group goes from her message tab and her 群聊 list, and the teacher's
  // detail, opened again, no longer shows her.
  dragAndWait(*parentWindow, kListFoot, kListHead, kFlick);
  step(*parentWindow, places.leaveAtTheEnd, 0.05, "the leave question shows");
  parentWindow->screenshot("group-11-parent-asked");
  step(*parentWindow, places.confirmLeave, kScreenChange, "the parent leaves the group");
  EXPECT_GT(difference(parentWindow->settledPng(), messagesBefore), kRowChange)
      << "the message tab shows the group no more";
  parentWindow->screenshot("group-12-parent-left");
  EXPECT_GT(difference(groupList(*parentWindow, groups, "group-13-parent-groups-after"), groupsBefore, kFirstGroupRow),
            kGroupRowChange)
      << "the 群聊 list shows the group no more";
  reopenGroupDetail(*teacherWindow);
  EXPECT_GT(difference(teacherWindow->settledPng(), renamed), kMembersChange)
      << "the teacher's detail shows a member less";
  teacherWindow->screenshot("group-14-teacher-member-less");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

}  // namespace
}  // namespace e2e
