/*
 * Tests the label (grouping) screens. These are the friend picker, which offers only friends
 * passed in as not label members, sectioned by index letter; the label editor, which creates a
 * label or renames one and reloads its members through the server; and the label list, with
 * deletion and swipe layout. The fixture caches five friends, opens screens on the shared
 * navigation stack, and scripts replies on `school`. openPicker records each handed-over choice in
 * handedOver. takeAlert reads and dismisses the alert showing. renameTo drives the one-field
 * editor that GroupingAddVC pushes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/contacts/FriendModel.h"
#include "chat/groups/GroupChatChangeProfileVC.h"
#include "chat/labels/ChooseFriendsVC.h"
#include "chat/labels/GroupingAddVC.h"
#include "chat/labels/GroupingModel.h"
#include "chat/labels/GroupingVC.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "tests/chat/GroupScreenTest.h"
#include "widgets/BroadcastHeaderView.h"

namespace chat_test {
namespace {

// Server paths that tests script replies for, and whose requests they count or read back.
constexpr const char* kAddLabel = "/EaseMob/Friend/addLabel";
constexpr const char* kEditName = "/EaseMob/Friend/editLabelName";
constexpr const char* kLabelFriends = "/EaseMob/Friend/getFriendListByLabel";
constexpr const char* kLabelList = "/EaseMob/Friend/getLabelList";

// By default a friend has no label and type "0". Its messaging name is "pmr" plus the id, and
// these names are what the picker hands over and the editor sends.
kit::Value friendRow(const std::string& id, const std::string& nickname, const std::string& labelId = "",
                     const std::string& type = "0") {
  return {{"id", id},     {"nickname", nickname}, {"realname", ""},
          {"type", type}, {"account", id},        {"headerpic", ""},
          {"sex", "2"},   {"label_id", labelId},  {"easemob_username", "pmr" + id}};
}

// A refusal with state 400 and an empty data object. Tests expect its message to appear as the
// toast.
kit::Value failure(const char* message) { return {{"state", 400}, {"msg", message}, {"data", kit::Value::object()}}; }

// The logged-in parent's cached friends: 王 under W, 陈 under C, two teachers already under the
// label "1", and 安 under A.
class LabelScreensTest : public GroupScreenTest {
 protected:
  // The three unlabelled friends fall into sections A (安安妈妈), C (陈爸爸) and W (王妈妈). The two
  // teachers carry label "1".
  void cacheFriends() {
    for (const auto& row : {friendRow("7", "王妈妈"), friendRow("8", "陈爸爸"), friendRow("2", "李老师", "1", "1"),
                            friendRow("4", "刘老师", "1", "1"), friendRow("9", "安安妈妈")}) {
      FriendModel::saveFriend(row);
    }
  }

  // The friends passed in are left out of the offer. The default is evaluated at each call, so it
  // sees friends cached before the call and leaves out the two labelled teachers, offering three.
  // Passing {} leaves out no one, offering five.
  std::shared_ptr<ChooseFriendsVC> openPicker(std::vector<FriendModel> labelMember = FriendModel::findFriendInLabel()) {
    auto picker = std::make_shared<ChooseFriendsVC>(
        [this](ChooseFriendsVC&, const std::vector<std::string>& names) { handedOver.push_back(names); });
    picker->setLabelMember(std::move(labelMember));
    picker->setIsGroupLabel(true);
    push(picker);
    return picker;
  }

  // Flattens the sections in display order: section by section, then row by row.
  static std::vector<std::string> offered(const ChooseFriendsVC& picker) {
    std::vector<std::string> names;
    for (const auto& section : picker.dataArray()) {
      for (const auto& model : section) names.push_back(model.person().nickname());
    }
    return names;
  }
  static std::vector<std::string> chosen(const ChooseFriendsVC& picker) {
    std::vector<std::string> names;
    for (const auto& section : picker.dataArray()) {
      for (const auto& model : section) {
        if (model.isChosen()) names.push_back(model.person().nickname());
      }
    }
    return names;
  }
  // Selects through the table delegate rather than by touch. Row and section index the picker's
  // lettered sections.
  void tapRow(ChooseFriendsVC& picker, int row, int section) {
    picker.didSelectRowAtIndexPath(*picker.tableView(), kit::IndexPath::forRow(row, section));
  }

  // The message of the alert showing, which is then dismissed; empty when none shows.
  std::string takeAlert() {
    const auto shown = alert();
    if (!shown) return "";
    std::string message = shown->message();
    // Dismisses without animation, then settles, so the next takeAlert cannot see this alert
    // again.
    shown->dismissWithClickedButtonIndex(0, false);
    tester->settle();
    return message;
  }

  // When editing, the editor opens label "1" named "老师", the same label the cached teachers carry.
  std::shared_ptr<GroupingAddVC> openEditor(bool create) {
    auto editor = std::make_shared<GroupingAddVC>();
    editor->setIsCreateLabel(create);
    if (!create) {
      editor->setLabelId("1");
      editor->setLabelName("老师");
    }
    push(editor);
    return editor;
  }

  // Renames through the one-field editor, as the user would.
  void renameTo(GroupingAddVC& editor, const std::string& name) {
    // Pushes the one-field editor. The advance finishes the push before the top controller is
    // read.
    editor.changeLabelNameAction();
    advance(kit::ViewController::transitionDuration);
    auto field = std::dynamic_pointer_cast<GroupChatChangeProfileVC>(navigation->topViewController());
    // A failed assertion here only returns from renameTo; the calling test carries on.
    ASSERT_TRUE(field);
    field->textField()->setText(name);
    // Saving hands the text to GroupingAddVC and pops the field editor. The second advance
    // finishes that pop.
    field->update();
    advance(kit::ViewController::transitionDuration);
  }

  std::vector<std::vector<std::string>> handedOver;
};

TEST_F(LabelScreensTest, ThePickerOffersFriendsWithoutALabelAndHandsOverTheChoiceInListOrder) {
  cacheFriends();
  const auto picker = openPicker();
  EXPECT_EQ(picker->title(), "选择收信人");
  // Only letters with offered friends get a section; the teachers are not offered.
  EXPECT_EQ(picker->indexArray(), (std::vector<std::string>{"A", "C", "W"}));
  EXPECT_EQ(offered(*picker), (std::vector<std::string>{"安安妈妈", "陈爸爸", "王妈妈"}));
  EXPECT_EQ(picker->rightButton()->title(), "确定");

  picker->rightButton()->sendActions(kit::ControlEvent::touchUpInside);
  // Confirming with nothing chosen raises the alert, and nothing is handed over.
  EXPECT_EQ(takeAlert(), "你没有选择好友");

  // Taps W (pmr7) and then A (pmr9). The hand-over comes in list order, pmr9 before pmr7, not in
  // tap order.
  tapRow(*picker, 0, 2);  // W first, then A
  tapRow(*picker, 0, 0);
  // The header strip shows one avatar for each chosen friend.
  EXPECT_EQ(picker->headerView()->images().size(), 2u);
  tester->settle();
  tester->writeScreenshotNamed("label_friend_picker");
  picker->rightButton()->sendActions(kit::ControlEvent::touchUpInside);
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], (std::vector<std::string>{"pmr9", "pmr7"}));
  // Handing over leaves the picker on top; closing it is left to the screen that opened it.
  EXPECT_EQ(navigation->topViewController(), picker);  // the opener closes it
}

TEST_F(LabelScreensTest, SelectAllChoosesEveryoneThenNoOneAndTheStripFollows) {
  cacheFriends();
  const auto picker = openPicker({});
  ASSERT_EQ(offered(*picker).size(), 5u);
  // Row 0 of each of the three sections: three of the five offered are chosen.
  for (int section = 0; section < 3; ++section) tapRow(*picker, 0, section);
  ASSERT_EQ(chosen(*picker).size(), 3u);

  // allSelect toggles: with some chosen, the first call chooses all five, and the second clears
  // everyone.
  picker->headerView()->allSelect();
  EXPECT_EQ(chosen(*picker).size(), 5u);
  EXPECT_EQ(picker->headerView()->images().size(), 5u);
  picker->headerView()->allSelect();
  EXPECT_TRUE(chosen(*picker).empty());
  EXPECT_TRUE(picker->headerView()->images().empty());

  // Tapping an avatar in the strip unchecks its friend.
  tapRow(*picker, 0, 0);
  tapRow(*picker, 0, 1);
  const auto strip = picker->headerView()->collectionView();
  // With A and then C chosen, unchecking strip item 0 leaves only A (offered[0]). Item 0 is
  // therefore the most recently chosen.
  picker->headerView()->didSelectItemAtIndexPath(*strip, kit::IndexPath::forItem(0, 0));  // the newest: row 0 of 1
  EXPECT_EQ(chosen(*picker), std::vector<std::string>{offered(*picker)[0]});
  EXPECT_EQ(picker->headerView()->images().size(), 1u);
}

TEST_F(LabelScreensTest, APickerWithNoFriendToOfferSaysSo) {
  // The only cached friend is a labelled teacher, so the default exclusion offers no one.
  FriendModel::saveFriend(friendRow("2", "李老师", "1", "1"));
  const auto picker = openPicker();
  EXPECT_TRUE(picker->dataArray().empty());
  // With nothing to offer, the right button reads "下一步" instead of "确定".
  EXPECT_EQ(picker->rightButton()->title(), "下一步");
  picker->headerView()->allSelect();
  // Select-all with no friends shows its own alert. Confirming still shows the no-choice alert and
  // hands nothing over.
  EXPECT_EQ(takeAlert(), "没有好友");
  picker->rightButton()->sendActions(kit::ControlEvent::touchUpInside);
  EXPECT_EQ(takeAlert(), "你没有选择好友");
  EXPECT_TRUE(handedOver.empty());
}

// Creating: the member check comes first, a name of spaces passes, and "保存" sends the members
// listed then, filing exactly those under the new label.
TEST_F(LabelScreensTest, CreatingChecksMembersThenNameAndSavesTheListedMembers) {
  cacheFriends();
  const auto editor = openEditor(true);
  EXPECT_EQ(editor->title(), "添加分组");
  // Before any member is added, the count uses ASCII parentheses. Later expectations use
  // full-width ones.
  EXPECT_EQ(editor->alltxt()->text(), "分组成员(0)");
  const struct {
    const char* name;
    bool addMembers;
    const char* alert;
  } checks[] = {{"", false, "还没有添加分组成员"}, {"家长", false, "还没有添加分组成员"}, {"", true, "分组名不能为空"}};
  for (const auto& check : checks) {
    renameTo(*editor, check.name);
    // Members are added only once, in the third check; later checks keep them.
    if (check.addMembers && editor->labelFriendsModelArray().empty()) {
      editor->chooseFriendsAction();
      advance(kit::ViewController::transitionDuration);
      auto picker = std::dynamic_pointer_cast<ChooseFriendsVC>(navigation->topViewController());
      ASSERT_TRUE(picker);
      EXPECT_EQ(picker->title(), "添加成员");
      // Sections are A = 0, C = 1, W = 2, so these taps choose 陈爸爸 and 王妈妈.
      tapRow(*picker, 0, 1);  // 陈爸爸
      tapRow(*picker, 0, 2);  // 王妈妈
      picker->rightButton()->sendActions(kit::ControlEvent::touchUpInside);
      advance(kit::ViewController::transitionDuration);
      // Confirming pops the picker and returns to the editor with the chosen members.
      ASSERT_EQ(navigation->topViewController(), editor);
    }
    editor->saveAction();
    EXPECT_EQ(takeAlert(), check.alert) << check.name;
  }
  EXPECT_EQ(editor->alltxt()->text(), "分组成员（2）");
  // No check that raised an alert sent anything to the server.
  EXPECT_EQ(requestCount(kAddLabel), 0u);

  // Those two are not offered again; a third is listed, then swiped away.
  editor->chooseFriendsAction();
  advance(kit::ViewController::transitionDuration);
  auto picker = std::dynamic_pointer_cast<ChooseFriendsVC>(navigation->topViewController());
  ASSERT_TRUE(picker);
  // Friends already listed in the editor are not offered again.
  EXPECT_EQ(offered(*picker), std::vector<std::string>{"安安妈妈"});
  tapRow(*picker, 0, 0);
  picker->rightButton()->sendActions(kit::ControlEvent::touchUpInside);
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(editor->alltxt()->text(), "分组成员（3）");
  // Row 0 of section 0 is 安安妈妈 under A. The members left are C then W, that is pmr8 then pmr7.
  editor->commitEditingStyle(*editor->bgTableView(), kit::TableViewCellEditingStyle::remove,
                             kit::IndexPath::forRow(0, 0));  // 安安妈妈, under A
  EXPECT_EQ(editor->chooseFriendsUsernameArray(), (std::vector<std::string>{"pmr8", "pmr7"}));
  // A name of two spaces passes the name check and is sent as typed.
  renameTo(*editor, "  ");
  tester->settle();
  tester->writeScreenshotNamed("label_editor_create");

  // The reply's rsp_label_id "3" is the id that the sent members are filed under.
  school->script(kAddLabel, okReply({{"rsp_label_id", "3"}}));
  editor->saveAction();
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests(kAddLabel).at(0).form;
  EXPECT_EQ(sent.at("label_name"), "  ");
  // The members go as a JSON array string, in the editor's list order.
  EXPECT_EQ(sent.at("friends"), R"(["pmr8","pmr7"])");
  EXPECT_EQ(sent.at("owner"), "pmr5");
  std::vector<std::string> filed;
  for (const auto& person : FriendModel::findLabelFriendListWithLabelId("3")) filed.push_back(person.nickname());
  EXPECT_EQ(filed, (std::vector<std::string>{"王妈妈", "陈爸爸"}));
  // The save button is enabled again once the reply is handled.
  EXPECT_TRUE(editor->saveButton()->isEnabled());
  EXPECT_EQ(toastText(), "操作成功");
}

TEST_F(LabelScreensTest, ARefusedSaveKeepsTheNewLabelOnTheScreen) {
  cacheFriends();
  const auto editor = openEditor(true);
  renameTo(*editor, "家长");
  editor->chooseFriendsAction();
  advance(kit::ViewController::transitionDuration);
  auto picker = std::dynamic_pointer_cast<ChooseFriendsVC>(navigation->topViewController());
  ASSERT_TRUE(picker);
  tapRow(*picker, 0, 0);
  picker->rightButton()->sendActions(kit::ControlEvent::touchUpInside);
  advance(kit::ViewController::transitionDuration);

  // The refusal's message is what the toast must show.
  school->script(kAddLabel, failure("好友已在其他分组中"));
  editor->saveAction();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(toastText(), "好友已在其他分组中");
  EXPECT_EQ(navigation->topViewController(), editor);
  EXPECT_TRUE(editor->saveButton()->isEnabled());
  // The refused save keeps the editor, its one chosen member, and an enabled save button, and
  // files no one under a new label.
  EXPECT_EQ(editor->labelFriendsModelArray().size(), 1u);
  EXPECT_TRUE(FriendModel::findLabelFriendListWithLabelId("3").empty());
}

// Editing: the cache shows first; a rename is sent as typed, even empty, and the server decides;
// a refused member reload empties the list.
TEST_F(LabelScreensTest, EditingSendsEachChangeAndTheServerDecides) {
  cacheFriends();
  // Replies on one path are used in order. The open's reload gets the two teachers and the later
  // explicit reload is refused. The first rename is refused and the second accepted.
  school->script(kLabelFriends, okReply({friendRow("2", "李老师", "1", "1"), friendRow("4", "刘老师", "1", "1")}));
  school->script(kLabelFriends, failure("分组不存在"));  // the second reload
  school->script(kEditName, failure("分组名不能为空"));
  school->script(kEditName, okReply());
  const auto editor = openEditor(false);
  EXPECT_EQ(editor->title(), "老师");
  EXPECT_EQ(editor->labelNameLabel()->text(), "老师");
  // Before any reply, the count comes from the teachers cached under label "1".
  EXPECT_EQ(editor->alltxt()->text(), "分组成员（2）");  // from the cache
  // When editing an existing label, there is no save button at all.
  EXPECT_FALSE(editor->saveButton());
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  tester->writeScreenshotNamed("label_editor_edit");

  // The empty name is still sent. After the refusal, the label keeps "老师".
  renameTo(*editor, "");
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(school->requests(kEditName).at(0).form.at("label_name"), "");
  EXPECT_EQ(toastText(), "分组名不能为空");
  EXPECT_EQ(editor->labelNameLabel()->text(), "老师");

  renameTo(*editor, "好老师");
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(editor->labelNameLabel()->text(), "好老师");
  // An accepted rename changes the name label but not the screen title.
  EXPECT_EQ(editor->title(), "老师");
  EXPECT_EQ(toastText(), "操作成功");

  // The label's own members carry a label, so the picker does not offer them.
  editor->chooseFriendsAction();
  advance(kit::ViewController::transitionDuration);
  auto picker = std::dynamic_pointer_cast<ChooseFriendsVC>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(offered(*picker), (std::vector<std::string>{"安安妈妈", "陈爸爸", "王妈妈"}));
  // Popped without animation, so the editor is on top right away.
  navigation->popViewController(false);

  // The second reload is refused, and the member list and its count drop to zero.
  editor->downloadLabelFriendsData();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(editor->alltxt()->text(), "分组成员（0）");
}

TEST_F(LabelScreensTest, TheLabelListShowsCountsAndTheHintOnceTheLastLabelIsDeleted) {
  cacheFriends();
  // One label whose sum is "2"; the row shows the count as "2个人".
  school->script(kLabelList, okReply({{{"id", "1"}, {"username", "pmr5"}, {"label_name", "老师"}, {"sum", "2"}}}));
  const auto list = std::make_shared<GroupingVC>();
  push(list);
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  ASSERT_EQ(list->dataArray().size(), 1u);
  // The empty-list hint stays hidden while there is at least one row.
  EXPECT_TRUE(list->messageLabel()->isHidden());
  const auto cell = list->bgTableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
  ASSERT_TRUE(cell);
  // A row's content holds exactly two labels: the name first, then the count.
  ASSERT_EQ(cell->contentView()->subviews().size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(cell->contentView()->subviews()[0])->text(), "老师");
  EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(cell->contentView()->subviews()[1])->text(), "2个人");
  tester->writeScreenshotNamed("label_list");

  school->script("/EaseMob/Friend/delLabel", okReply());
  // A remove commit deletes through the server. The reply empties the screen, shows the hint, and
  // clears the stored labels and every friend's label.
  list->commitEditingStyle(*list->bgTableView(), kit::TableViewCellEditingStyle::remove, kit::IndexPath::forRow(0, 0));
  ASSERT_TRUE(waitForReplies());
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_FALSE(list->messageLabel()->isHidden());
  EXPECT_TRUE(GroupingModel::groupingList().empty());
  EXPECT_TRUE(FriendModel::findFriendInLabel().empty());  // its members are offered again
  EXPECT_EQ(toastText(), "操作成功");
}

// The name and the count stay where they were while the row's delete button shows.
TEST_F(LabelScreensTest, ASwipedLabelRowKeepsItsNameAndCountInSightBesideTheDeleteButton) {
  school->script(kLabelList, okReply({{{"id", "2"}, {"username", "pmr5"}, {"label_name", "家人"}, {"sum", "2"}}}));
  const auto list = std::make_shared<GroupingVC>();
  push(list);
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  const auto cell = list->bgTableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
  ASSERT_TRUE(cell);
  // Converting to a null view gives the row's frame in window coordinates, the same space the drag
  // and the frames below use.
  const kit::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  // Drags 160 points leftward, starting right of the row's centre, in 8 steps over 0.2. The
  // advance lets the swipe settle before views are looked up.
  tester->dragAt({row.midX() + 100, row.midY()}, {row.midX() - 60, row.midY()}, 0.2, 8);
  advance(0.5);
  const auto button = tester->viewWithText("删除");
  ASSERT_TRUE(button);
  const kit::Rect buttonFrame = button->convertRectToView(button->bounds(), nullptr);
  // The delete button ends flush with the row's right edge.
  EXPECT_EQ(buttonFrame.maxX(), row.maxX());
  for (const auto& text : {"家人", "2个人"}) {
    SCOPED_TRACE(text);
    const auto label = tester->viewWithText(text);
    ASSERT_TRUE(label);
    const kit::Rect frame = label->convertRectToView(label->bounds(), nullptr);
    // Each label keeps x = 15 and ends at or before the button's left edge, so the button covers
    // neither.
    EXPECT_EQ(frame.minX(), 15);
    EXPECT_LE(frame.maxX(), buttonFrame.minX());
  }
  tester->writeScreenshotNamed("label_list_swiped");
}

}  // namespace
}  // namespace chat_test
