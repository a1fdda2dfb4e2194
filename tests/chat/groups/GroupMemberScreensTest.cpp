/*
 * Tests for three group chat screens. The group list shows cached groups before the server
 * answers, then reloads from the store. The profile editor hands its text back only on save. The
 * member list puts the owner first and filters on search. Tests push each screen onto the
 * GroupScreenTest navigation stack and script or hold server replies on `school`. They drain those
 * replies with waitForReplies before checking either the screen's data or the local store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatNotifications.h"
#include "chat/groups/AllGroupMemerListVC.h"
#include "chat/groups/GroupChatChangeProfileVC.h"
#include "chat/groups/GroupChatListVC.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Label.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "tests/chat/GroupScreenTest.h"

namespace chat_test {
namespace {

// Keeps the screen's order, so comparing with an expected vector checks the order as well as the
// contents.
std::vector<std::string> groupIds(const std::vector<GroupChat>& groups) {
  std::vector<std::string> ids;
  for (const auto& group : groups) ids.push_back(group.group_id());
  return ids;
}

// Members are identified by their messaging username; nicknames are not unique across the search
// cases.
std::vector<std::string> userNames(const std::vector<GroupChatUser>& members) {
  std::vector<std::string> names;
  for (const auto& member : members) names.push_back(member.easemob_username());
  return names;
}

// The labels under a view, depth first.
void collectLabels(const kit::View& root, std::vector<std::shared_ptr<kit::Label>>& labels) {
  // Pre-order walk: a label is added before anything nested inside it, and labels are also
  // searched for children. The expected text order in the owner-row test depends on this.
  for (const auto& subview : root.subviews()) {
    if (auto label = std::dynamic_pointer_cast<kit::Label>(subview)) labels.push_back(std::move(label));
    collectLabels(*subview, labels);
  }
}

using GroupChatListTest = GroupScreenTest;

// Holding the reply separates the two phases: first the cache is checked, then the server's list.
TEST_F(GroupChatListTest, ShowsTheCacheThenTheServersGroupsAndRereadsWhenOneIsLeft) {
  GroupChat::saveGroupChatList({{"groupid", "old"}, {"groupname", "旧群"}});
  // Held, so that the cache is what shows however soon the reply would otherwise land.
  school->script("/EaseMob/Chatgroups/getJoinedChatgroups",
                 test_support::ScriptedReply::held(
                     okReply({{{"groupid", "g1"}, {"groupname", "小一班家长群"}, {"desc", ""}, {"pic", ""}},
                              {{"groupid", "g2"}, {"groupname", "中一班家长群"}, {"desc", ""}, {"pic", ""}}})));
  const auto list = std::make_shared<GroupChatListVC>();
  push(list);
  // Before the held reply is released, only the cached row "old" is on screen.
  EXPECT_EQ(groupIds(list->datalist()), std::vector<std::string>{"old"});

  school->releaseHeld();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(school->requests("/EaseMob/Chatgroups/getJoinedChatgroups").at(0).form.at("username"), "pmr5");
  // The server's list replaces the cache on screen and in the store, in reply order; "old" is gone
  // from both.
  EXPECT_EQ(groupIds(list->datalist()), (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(groupIds(GroupChat::groupList()), (std::vector<std::string>{"g1", "g2"}));
  tester->settle();
  tester->writeScreenshotNamed("group_chat_list");

  // After the store is changed and GroupChatListNotification is posted, the screen's list matches
  // the store without any new request.
  GroupChat::deleteGroupByid("g1");
  kit::NotificationCenter::defaultCenter().post(GroupChatListNotification);
  EXPECT_EQ(groupIds(list->datalist()), std::vector<std::string>{"g2"});
}

TEST_F(GroupChatListTest, ARefusedRefreshKeepsTheCachedGroups) {
  GroupChat::saveGroupChatList({{"groupid", "g1"}, {"groupname", "小一班家长群"}});
  // The reply is not held, so the state-500 answer arrives during waitForReplies.
  school->script("/EaseMob/Chatgroups/getJoinedChatgroups", {{"state", 500}, {"msg", "服务器忙"}});
  const auto list = std::make_shared<GroupChatListVC>();
  push(list);
  ASSERT_TRUE(waitForReplies());
  // A refused refresh leaves both the screen and the store with the cached group.
  EXPECT_EQ(groupIds(list->datalist()), std::vector<std::string>{"g1"});
  EXPECT_EQ(groupIds(GroupChat::groupList()), std::vector<std::string>{"g1"});
}

using GroupChatChangeProfileTest = GroupScreenTest;

// The cases run in turn on one navigation stack. Each case opens a fresh editor and collects its
// own handed-back texts.
TEST_F(GroupChatChangeProfileTest, HandsBackTheFieldsTextOnlyOnSave) {
  const struct {
    const char* name;
    std::optional<std::string> typed;  // nothing: the field is left as it opened
    bool save;
    std::vector<std::string> handedBack;
  } cases[] = {
      {"untouched", std::nullopt, true, {"旧名"}},
      {"cleared", "", true, {""}},
      {"changed", "新名", true, {"新名"}},
      {"back button", "新名", false, {}},
  };
  for (const auto& sample : cases) {
    SCOPED_TRACE(sample.name);
    std::vector<std::string> handedBack;
    auto editor = std::make_shared<GroupChatChangeProfileVC>(
        "旧名", GroupChatChangeProfileVC::groupNicknameType,
        [&](const std::string& text, GroupChatChangeProfileVC&) { handedBack.push_back(text); });
    push(editor);
    EXPECT_EQ(editor->title(), "修改我在本群的昵称");
    EXPECT_EQ(editor->textField()->placeholder(), GroupChatChangeProfileVC::placeholder);
    // When nothing is typed, the field keeps the text it opened with, so saving hands back "旧名".
    if (sample.typed) editor->textField()->setText(*sample.typed);
    if (sample.save) {
      editor->update();
    } else {
      navigation->popViewController(true);
    }
    // Lets the pop transition finish before the top controller is compared. Both saving and going
    // back must close the editor.
    advance(kit::ViewController::transitionDuration);
    EXPECT_EQ(handedBack, sample.handedBack);
    EXPECT_NE(navigation->topViewController(), editor);
  }

  // The label-name type changes the title and pre-fills the field with the given name. A null
  // callback is accepted when the editor is opened this way.
  const auto label = GroupChatChangeProfileVC::withLabelName("家长", GroupChatChangeProfileVC::labelNameType, nullptr);
  push(label);
  EXPECT_EQ(label->title(), "编辑分组名");
  EXPECT_EQ(label->textField()->text(), "家长");
}

class AllGroupMemerListTest : public GroupScreenTest {
 protected:
  // Stored with the owner neither first nor last; member 4 has a latin nickname.
  void SetUp() override {
    GroupScreenTest::SetUp();
    // Stored in the order 3, 2, 1, 4. The screen shows pmr1, pmr3, pmr2, pmr4: only the owner
    // moves, and everyone else keeps the stored order.
    for (const int index : {3, 2, 1, 4}) {
      kit::Value row = memberRow(index);
      // A latin nickname lets the search cases show that matching is case-sensitive.
      if (index == 4) row["nickname"] = "Lily妈妈";
      GroupChatUser::saveGroupUser(row);
    }
    list = std::make_shared<AllGroupMemerListVC>();
    // The group id is set before the push, so the screen has it when it first loads.
    list->setGroupId(kGroupId);
    push(list);
  }

  // Imitates typing and then pressing the search button. It returns the usernames now listed.
  std::vector<std::string> search(const std::string& text) {
    list->searchBar()->setText(text);
    list->searchBarSearchButtonClicked(*list->searchBar());
    return userNames(list->tableViewDataArray());
  }

  std::shared_ptr<AllGroupMemerListVC> list;
};

TEST_F(AllGroupMemerListTest, TheOwnerComesFirstTaggedAndMarked) {
  EXPECT_EQ(userNames(list->tableViewDataArray()), (std::vector<std::string>{"pmr1", "pmr3", "pmr2", "pmr4"}));
  EXPECT_EQ(list->searchBar()->placeholder(), AllGroupMemerListVC::searchPlaceholder);

  // Asks the data source directly for row 0, the owner's cell.
  const auto cell = list->cellForRowAtIndexPath(*list->bgTableView(), kit::IndexPath::forRow(0, 0));
  std::vector<std::shared_ptr<kit::Label>> labels;
  collectLabels(*cell->contentView(), labels);
  std::vector<std::string> texts;
  for (const auto& label : labels) texts.push_back(label->text());
  // In walk order: the owner tag, the nickname, then the role tag.
  EXPECT_EQ(texts, (std::vector<std::string>{"群主", "家长1", "[老师]"}));
  // The nickname starts at x = 111. The role tag starts more than 5 points further right, so the
  // two do not overlap at that point.
  EXPECT_DOUBLE_EQ(labels[1]->frame().origin.x, 111);
  EXPECT_GT(labels[2]->frame().origin.x, 111 + 5);
}

TEST_F(AllGroupMemerListTest, SearchesNicknamesAndAccountsAsWritten) {
  const struct {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"家长2", {"pmr2"}},                       // a nickname
      {"00003", {"pmr3"}},                       // an account
      {"家长", {"pmr1", "pmr3", "pmr2"}},        // the owner first among the found
      {"Lily", {"pmr4"}},                        //
      {"lily", {}},                              // case counts
      {"  ", {"pmr1", "pmr3", "pmr2", "pmr4"}},  // blank: everyone again
  };
  // Each search replaces the previous result rather than narrowing it. The search text is printed
  // on a failure.
  for (const auto& sample : cases) EXPECT_EQ(search(sample.text), sample.found) << sample.text;

  // After a narrowed search, an empty text-change call restores everyone without pressing search.
  search("家长2");
  list->searchBar(*list->searchBar(), "");
  EXPECT_EQ(userNames(list->tableViewDataArray()), (std::vector<std::string>{"pmr1", "pmr3", "pmr2", "pmr4"}));
}

}  // namespace
}  // namespace chat_test
