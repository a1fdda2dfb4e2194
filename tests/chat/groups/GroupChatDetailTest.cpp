/*
 * Tests the group detail screen and its member grid. The static grid sizes of GroupChatDetailCell
 * are checked on their own. Screen tests cache a group of a given size, push GroupChatDetailVC and
 * wait for its replies, then drive its table rows, the nickname editor and the leave and clear
 * actions. They check what the scripted school server was sent, what the records hold afterwards,
 * which notifications were posted and where navigation ends. Two tests also connect two in-process
 * messaging clients to one hub, so that the group's conversation holds a message.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatNotifications.h"
#include "chat/groups/GroupChatChangeProfileVC.h"
#include "chat/groups/GroupChatDetailCell.h"
#include "chat/groups/GroupChatDetailVC.h"
#include "core/helpers/PmrNotifications.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/chat/GroupScreenTest.h"
#include "tests/chat/HubClients.h"
#include "widgets/QAlert.h"

namespace chat_test {
namespace {

constexpr const char* kEditNickname = "/EaseMob/Chatgroups/editNickname";
constexpr const char* kLeave = "/EaseMob/Chatgroups/delUsersFromChatgroups";

// At 375 points wide each item is 63.75 points. The number of rows is the member count divided by
// four and rounded up, so 5 members give 2 rows and 39 and 40 both give 10.
TEST(GroupChatDetailCellTest, GridRowsHoldFourMembersUpToThirtyNine) {
  const double width = 375;
  const double item = GroupChatDetailCell::gridItemWidth(width);
  EXPECT_DOUBLE_EQ(item, 63.75);
  const struct {
    std::size_t members;
    int rows;
  } cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {39, 10}, {40, 10}};
  for (const auto& sample : cases) {
    SCOPED_TRACE(sample.members);
    EXPECT_EQ(GroupChatDetailCell::gridRows(sample.members), sample.rows);
    // A row is an item plus 15, with a margin of 15 above, between and below the rows. For 5
    // members that is 2 × 78.75 + 3 × 15 = 202.5.
    EXPECT_DOUBLE_EQ(GroupChatDetailCell::gridRowHeight(sample.members, width),
                     sample.rows * (item + 15) + (sample.rows + 1) * 15);
    EXPECT_GE(GroupChatDetailCell::gridHeight(sample.members, width), 0);
  }
  // Without members the row keeps only its margin and the grid has no height at all.
  EXPECT_DOUBLE_EQ(GroupChatDetailCell::gridRowHeight(0, width), 15);
  EXPECT_DOUBLE_EQ(GroupChatDetailCell::gridHeight(0, width), 0);
  // The grid has one spacing fewer than its row: for 5 members it is 2 × 78.75 + 15 = 172.5.
  EXPECT_DOUBLE_EQ(GroupChatDetailCell::gridHeight(5, width), 2 * (item + 15) + 15);
}

// The demo parent "pmr5" and the group's owner "pmr1" on one messaging hub, with a message of the
// owner's in the group's conversation.
struct GroupConversation {
  std::shared_ptr<services::MessagingHub> hub;
  // pmr5's client, which is handed to the screen under test; owner is pmr1's client, which sends
  // the message.
  std::shared_ptr<services::InProcessMessaging> me;
  std::shared_ptr<services::InProcessMessaging> owner;
};

class GroupChatDetailTest : public GroupScreenTest {
 protected:
  // Builds the hub on a manual clock, connects both users under the test home and creates the
  // group with both as members. The owner then sends one text, and the method waits until pmr5's
  // side of the conversation has it as its latest message. Failures are only recorded with EXPECT,
  // so callers check HasFailure before going on.
  GroupConversation groupConversation() {
    auto clock = std::make_shared<kit::ManualClock>(1'700'000'000.0);
    GroupConversation chat{std::make_shared<services::MessagingHub>(kHubAppKey, clock), nullptr, nullptr};
    chat.me = connectToHub(chat.hub, testHome().home() / "im", "pmr5");
    chat.owner = connectToHub(chat.hub, testHome().home() / "im", "pmr1");
    EXPECT_TRUE(chat.hub->createGroup({kGroupId, "小一班家长群", "pmr1", {"pmr1", "pmr5"}}));
    chat.owner->sendMessage(kGroupId, services::ChatType::group, services::MessageContent::makeText("大家好"),
                            [](const auto&, const auto&) {});
    EXPECT_TRUE(waitFor([&] {
      const auto conversation = chat.me->conversation(kGroupId, services::ChatType::group, false);
      return conversation && conversation->latestMessage();
    }));
    return chat;
  }

  // Messaging defaults to null for tests that do not touch conversations. The group id is set
  // before the screen is pushed, and waitForReplies lets scripted replies arrive before the caller
  // checks anything.
  std::shared_ptr<GroupChatDetailVC> openDetail(std::shared_ptr<services::Messaging> messaging = nullptr) {
    auto screen = std::make_shared<GroupChatDetailVC>(nullptr, std::move(messaging));
    screen->setGroupID(kGroupId);
    push(screen);
    EXPECT_TRUE(waitForReplies());
    return screen;
  }

  // Asks the screen's own data source for the cell at a section and row and casts it; the result
  // is null when that cell is of another class.
  static std::shared_ptr<GroupChatDetailCell> cellAt(GroupChatDetailVC& screen, int section, int row) {
    return std::dynamic_pointer_cast<GroupChatDetailCell>(
        screen.cellForRowAtIndexPath(*screen.tableView(), kit::IndexPath::forRow(row, section)));
  }

  // Returns pmr5's stored nickname in the group, or a marker text when pmr5 has no member row, so
  // a missing row fails the comparison instead of being dereferenced.
  static std::string myRemark() {
    const auto me = GroupChatUser::groupUserbyEase("pmr5", kGroupId);
    return me ? me->remark() : std::string("(no member)");
  }

  // Counts the posts of a notification and keeps the last text it carried.
  struct Heard {
    int count = 0;
    std::string object;
  };
  // The observer is registered under this fixture and removed in tearDownScreens. The callback
  // shares Heard, so the count stays readable after listen returns.
  std::shared_ptr<Heard> listen(const std::string& name) {
    auto heard = std::make_shared<Heard>();
    kit::NotificationCenter::defaultCenter().addObserver(this, name,
                                                         [heard](const kit::Notification&) { ++heard->count; });
    return heard;
  }
  // Overload for notifications that carry a string; it also keeps the last text, such as the group
  // id of a cleared conversation.
  std::shared_ptr<Heard> listen(const kit::NotificationOf<std::string>& name) {
    auto heard = std::make_shared<Heard>();
    kit::NotificationCenter::defaultCenter().addObserver(this, name, [heard](const std::string& text) {
      ++heard->count;
      heard->object = text;
    });
    return heard;
  }

  // Types `text` into the nickname editor as a person would and saves it; back on the detail
  // screen once the editor has gone.
  void typeNickname(GroupChatDetailVC& screen, const std::string& text) {
    // Section 1, row 4 is the nickname row. Selecting it pushes the editor, which must start with
    // the current nickname.
    screen.didSelectRowAtIndexPath(*screen.tableView(), kit::IndexPath::forRow(4, 1));
    advance(kit::ViewController::transitionDuration);
    const auto editor = std::dynamic_pointer_cast<GroupChatChangeProfileVC>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->textField()->text(), "乐乐家长");
    editor->textField()->setText(text);
    // update saves and leaves the editor. The second transition brings the detail screen back on
    // top before the server's reply is awaited.
    editor->update();
    advance(kit::ViewController::transitionDuration);
    EXPECT_EQ(navigation->topViewController().get(), &screen);
    EXPECT_TRUE(waitForReplies());
  }

  // Edits the nickname, with the server answering `reply`.
  void changeNickname(const kit::Value& reply, const std::string& typed = "乐乐的妈妈") {
    // Six members are cached, and the reply is scripted before the screen opens so that the edit
    // request meets it. For every caller the sent nickname is checked against the trimmed text,
    // including callers that type blanks around it.
    cacheGroup(6);
    school->script(kEditNickname, reply);
    screen = openDetail();
    typeNickname(*screen, typed);
    const auto sent = school->requests(kEditNickname);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form.at("group_id"), kGroupId);
    EXPECT_EQ(sent[0].form.at("username"), "pmr5");
    EXPECT_EQ(sent[0].form.at("nickname"), "乐乐的妈妈");
  }

  // Kept so tests can inspect the screen after changeNickname returns; it is reset before the base
  // class tears the screens down.
  std::shared_ptr<GroupChatDetailVC> screen;  // the one changeNickname opened

  // The screen is released and this fixture's observers removed before the base teardown, so no
  // listen callback outlives the test.
  void tearDownScreens() override {
    screen.reset();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    GroupScreenTest::tearDownScreens();
  }
};

// One fresh screen per member count: the grid, its row and the count row.
class GroupChatGridTest : public GroupChatDetailTest, public ::testing::WithParamInterface<int> {};

// For each count the grid shows at most the first 39 members, its height matches gridHeight at the
// device width, and the count row shows the full number. So 40 members give 39 items under a title
// that reads 40.
TEST_P(GroupChatGridTest, ShowsAtMostThirtyNineMembersWhileTheCountShowsAll) {
  const int count = GetParam();
  const double width = kit::Device::screenWidth();
  cacheGroup(count);
  const auto screen = openDetail();
  ASSERT_EQ(screen->members().size(), static_cast<std::size_t>(count));

  const auto grid = cellAt(*screen, 0, 0);
  ASSERT_TRUE(grid && grid->collectionView());
  EXPECT_EQ(grid->collectionView()->numberOfItemsInSection(0), std::min(count, 39));
  EXPECT_DOUBLE_EQ(grid->collectionView()->frame().size.height, GroupChatDetailCell::gridHeight(count, width));
  EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(*screen->tableView(), kit::IndexPath::forRow(0, 0)),
                   GroupChatDetailCell::gridRowHeight(count, width));
  EXPECT_EQ(cellAt(*screen, 0, 1)->titleLabel()->text(), "全部成员(" + std::to_string(count) + ")");
  if (count > 4) {
    // Four to a row: the fifth member starts the second row, one item and a spacing further down.
    grid->collectionView()->layoutIfNeeded();
    const auto fourth = grid->collectionView()->frameForItemAtIndexPath(kit::IndexPath::forItem(3, 0));
    const auto fifth = grid->collectionView()->frameForItemAtIndexPath(kit::IndexPath::forItem(4, 0));
    EXPECT_DOUBLE_EQ(fourth.origin.y, 0);
    // The fourth item sits at the top, and the fifth sits one item width plus two spacings of 15
    // lower.
    EXPECT_DOUBLE_EQ(fifth.origin.y, GroupChatDetailCell::gridItemWidth(width) + 15 + 15);
  }
  // Only the five-member screen is settled and captured, so the suite writes a single screenshot.
  if (count == 5) {
    tester->settle();
    tester->writeScreenshotNamed("group_chat_detail");
  }
}

// 0 and 1 cover the empty and single grids, 4 and 5 the edge of a row, and 39 and 40 the limit on
// items.
INSTANTIATE_TEST_SUITE_P(MemberCounts, GroupChatGridTest, ::testing::Values(0, 1, 4, 5, 39, 40));

// Section 1, rows 1 to 4 show text from the cached group of six; row 4 and myNickName both give
// pmr5's stored nickname.
TEST_F(GroupChatDetailTest, ProfileRowsShowTheGroupTheOwnerAndMyNickname) {
  cacheGroup(6);
  const auto screen = openDetail();
  EXPECT_EQ(cellAt(*screen, 1, 1)->detailLaebl()->text(), "小一班家长群");
  EXPECT_EQ(cellAt(*screen, 1, 2)->detailLaebl()->text(), "老师和家长");
  EXPECT_EQ(cellAt(*screen, 1, 3)->detailLaebl()->text(), "家长1");
  EXPECT_EQ(cellAt(*screen, 1, 4)->detailLaebl()->text(), "乐乐家长");
  EXPECT_EQ(screen->myNickName(), "乐乐家长");
}

TEST_F(GroupChatDetailTest, ANewNicknameIsSentAndStoredWhenTheServerTakesIt) {
  // okReply makes the server accept, so the new nickname is stored and a success toast is shown.
  changeNickname(okReply());
  EXPECT_EQ(myRemark(), "乐乐的妈妈");
  EXPECT_EQ(toastText(), "修改成功");
}

TEST_F(GroupChatDetailTest, ANicknameIsSentWithoutTheBlanksAroundIt) {
  // Ordinary and ideographic spaces around the name are removed from what is sent, what is stored
  // and what the row shows.
  changeNickname(okReply(), " \u3000乐乐的妈妈  ");
  EXPECT_EQ(myRemark(), "乐乐的妈妈");
  EXPECT_EQ(cellAt(*screen, 1, 4)->detailLaebl()->text(), "乐乐的妈妈");
}

TEST_F(GroupChatDetailTest, ABlankNicknameIsRefusedBeforeSending) {
  cacheGroup(6);
  const auto detail = openDetail();
  // Empty text, ASCII spaces, ideographic spaces and a newline between spaces are each refused.
  // Nothing is sent, an alert shows the screen's message, and the nickname stays unchanged on
  // screen and in the record. The alert is dismissed without animation so that the next round
  // starts with none showing.
  for (const std::string blank : {"", "   ", "\u3000\u3000", " \n "}) {
    SCOPED_TRACE(blank);
    typeNickname(*detail, blank);
    EXPECT_TRUE(school->requests(kEditNickname).empty());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), GroupChatDetailVC::blankNicknameMessage);
    EXPECT_EQ(detail->myNickName(), "乐乐家长");
    EXPECT_EQ(cellAt(*detail, 1, 4)->detailLaebl()->text(), "乐乐家长");
    EXPECT_EQ(myRemark(), "乐乐家长");
    alert()->dismissWithClickedButtonIndex(0, false);
  }
  // Settled before typing once more, so the screenshot shows the alert over a still screen.
  tester->settle();
  typeNickname(*detail, "  ");
  tester->writeScreenshotNamed("group_nickname_blank");
}

TEST_F(GroupChatDetailTest, ARefusedNicknameLeavesTheStoredOne) {
  // A state of 400 is a refusal: the record keeps the old nickname and the toast shows the
  // server's msg.
  changeNickname({{"state", 400}, {"msg", "只能修改自己的群组信息"}});
  EXPECT_EQ(myRemark(), "乐乐家长");
  EXPECT_EQ(toastText(), "只能修改自己的群组信息");
}

// A plain screen for the group list and another for the chat sit below the detail, so the test can
// check that leaving returns past both.
TEST_F(GroupChatDetailTest, LeavingForgetsTheGroupAndGoesBackPastTheChat) {
  cacheGroup(6);
  school->script(kLeave, okReply());
  const auto cleared = listen(RemoveAllMessagesNotification);
  const auto left = listen(GroupChatListNotification);
  const auto groupList = std::make_shared<kit::ViewController>();
  push(groupList);
  push(std::make_shared<kit::ViewController>());  // the group's chat
  const auto screen = openDetail();

  screen->deleteAndExitGroupChat();  // the footer's button, below the fold
  // Confirming in the alert sends the leave request. The alert's fade and the reply are waited out
  // before the return transition.
  ASSERT_TRUE(tester->tapText("确定"));
  advance(kit::AlertView::fadeSeconds);
  ASSERT_TRUE(waitForReplies());
  advance(kit::ViewController::transitionDuration);

  const auto sent = school->requests(kLeave);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form.at("group_id"), kGroupId);
  EXPECT_EQ(sent[0].form.at("username"), "pmr5");
  // On success the cached group is gone, and the clear notification carries the group id. The list
  // notification is posted once, and navigation ends at the group list.
  EXPECT_TRUE(GroupChat::groupList().empty());
  EXPECT_EQ(cleared->count, 1);
  EXPECT_EQ(cleared->object, kGroupId);
  EXPECT_EQ(left->count, 1);
  EXPECT_EQ(navigation->topViewController(), groupList);
}

// updateLeaveGroup sends the request without a confirmation. A refusal shows msg, keeps the cached
// group, posts no list notification and leaves the screen on top.
TEST_F(GroupChatDetailTest, ARefusedLeaveKeepsTheScreenAndTheGroup) {
  cacheGroup(6);
  school->script(kLeave, {{"state", 400}, {"msg", "群主不能退出群组"}});
  const auto left = listen(GroupChatListNotification);
  const auto screen = openDetail();
  screen->updateLeaveGroup();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(toastText(), "群主不能退出群组");
  EXPECT_EQ(GroupChat::groupList().size(), 1u);
  EXPECT_EQ(left->count, 0);
  EXPECT_EQ(navigation->topViewController(), screen);
}

// With pmr5's client given to the screen, a successful leave removes the group's conversation, so
// asking for it with the last argument false yields null.
TEST_F(GroupChatDetailTest, LeavingRemovesTheGroupsConversation) {
  const GroupConversation chat = groupConversation();
  ASSERT_FALSE(HasFailure());
  cacheGroup(6);
  school->script(kLeave, okReply());
  const auto screen = openDetail(chat.me);
  screen->updateLeaveGroup();
  ASSERT_TRUE(waitForReplies());

  EXPECT_FALSE(chat.me->conversation(kGroupId, services::ChatType::group, false));
  (void)chat.me->logout(false);
  (void)chat.owner->logout(false);
}

// Section 2, row 0 opens an action sheet with one item. Choosing it empties the conversation's
// messages and posts the clear notification with the group id, while the cached group and its six
// members stay.
TEST_F(GroupChatDetailTest, ClearingTheHistoryEmptiesTheConversationOnly) {
  const GroupConversation chat = groupConversation();
  ASSERT_FALSE(HasFailure());
  const auto& me = chat.me;
  const auto& owner = chat.owner;

  cacheGroup(6);
  const auto cleared = listen(RemoveAllMessagesNotification);
  const auto screen = openDetail(me);
  screen->didSelectRowAtIndexPath(*screen->tableView(), kit::IndexPath::forRow(0, 2));
  const auto sheet = tester->find<QAlert>();
  ASSERT_TRUE(sheet && sheet->tableView());
  ASSERT_EQ(sheet->actionSheetItems, std::vector<std::string>{"清空聊天记录"});
  sheet->didSelectRowAtIndexPath(*sheet->tableView(), kit::IndexPath::forRow(0, 0));

  EXPECT_FALSE(me->conversation(kGroupId, services::ChatType::group, false)->latestMessage());
  EXPECT_EQ(cleared->count, 1);
  EXPECT_EQ(cleared->object, kGroupId);
  EXPECT_EQ(GroupChat::groupList().size(), 1u);
  EXPECT_EQ(GroupChatUser::getGroupUser(kGroupId).size(), 6u);
  (void)me->logout(false);
  (void)owner->logout(false);
}

}  // namespace
}  // namespace chat_test
