/*
 * Tests the conversation list MsgListVC and MessageDigest, the one-line summary that a row shows
 * for its last message. MessageDigestTest checks the digest of each body type without any screen.
 * MsgListTest sends messages to "me" from the clients "bob" and "carl" and from system senders
 * through ChatHubTest helpers, opens the list in a window, and reads row order through chatters()
 * and row text through MsgCell labels. Updates come as NotificationCenter posts:
 * MessageListNotification with no payload, or with NewMessagesLanded naming the conversations, and
 * ContactNumNotification for friend requests. refMessageList forces a full rebuild that the
 * incremental path is compared against.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/conversations/MessageDigest.h"
#include "chat/conversations/MsgCell.h"
#include "chat/conversations/MsgListVC.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "chat/friends/FriendRequest.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserModel.h"
#include "home/notices/PushListVC.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/chat/ChatHubTest.h"

namespace chat_test {
namespace {

using services::ChatType;
using services::MessageBodyType;
using services::MessageContent;

TEST(MessageDigestTest, ShowsEachBodyTypeAsTheListDoes) {
  // The content is wrapped in an otherwise default Message, so only the content decides the
  // digest.
  const auto digestOf = [](MessageContent content) {
    services::Message message;
    message.content = std::move(content);
    return MessageDigest::text(message);
  };
  // A bracketed emoticon code inside the text becomes its emoji. With the big-expression flag
  // true, an empty text gives a fixed label. With the flag false, the digest falls back to the
  // text itself.
  EXPECT_EQ(digestOf(MessageContent::makeText("好[微笑]")), "好\U0001F60A");
  EXPECT_EQ(digestOf(MessageContent::makeText("", {{"em_is_big_expression", true}})), "[动画表情]");
  EXPECT_EQ(digestOf(MessageContent::makeText("[微笑]", {{"em_is_big_expression", false}})), "\U0001F60A");
  const struct {
    MessageBodyType type;
    const char* digest;
  } kinds[] = {{MessageBodyType::image, "[图片]"},    {MessageBodyType::video, "[视频]"},
               {MessageBodyType::location, "[地址]"}, {MessageBodyType::voice, "[语音]"},
               {MessageBodyType::file, "[文件]"},     {MessageBodyType::command, ""}};
  for (const auto& kind : kinds) {
    MessageContent content;
    content.bodyType = kind.type;
    EXPECT_EQ(digestOf(content), kind.digest) << static_cast<int>(kind.type);
  }
}

// The tab of "me", whose client talks through an in-process hub with "bob" and "carl".
class MsgListTest : public ChatHubTest {
 protected:
  void TearDown() override {
    window->setRootContent(nullptr);
    screen_.reset();
    ChatHubTest::TearDown();
  }

  // Both the screen's view and the table are laid out, so cells exist before a test reads them.
  MsgListVC& openList() {
    screen_ = std::make_shared<MsgListVC>(me_);
    window->setRootContent(screen_);
    screen_->view()->layoutIfNeeded();
    screen_->mTableView()->layoutIfNeeded();
    return *screen_;
  }

  std::vector<std::string> chatters() const {
    std::vector<std::string> ids;
    for (const auto& conversation : screen_->datalist()) ids.push_back(conversation->chatter());
    return ids;
  }

  std::shared_ptr<MsgCell> cellAt(int row) const {
    return std::dynamic_pointer_cast<MsgCell>(
        screen_->mTableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }

  std::shared_ptr<MsgListVC> screen_;
};

TEST_F(MsgListTest, ListsConversationsNewestFirstWithTheirDigests) {
  sendToMe(*bob_, MessageContent::makeText("早上好"));
  systemMessageToMe("kindergarten", "明天放假");
  sendToMe(*carl_, MessageContent::makeText("[微笑]"));
  sendToMe(*bob_, MessageContent::makeText("", {{"em_is_big_expression", true}}));

  auto& list = openList();
  // The order follows each conversation's latest message. Messages were sent bob, kindergarten,
  // carl, bob, so bob's last one is newest, then carl, then kindergarten.
  EXPECT_EQ(chatters(), (std::vector<std::string>{"bob", "carl", "kindergarten"}));
  EXPECT_TRUE(list.tipsView()->isHidden());
  ASSERT_TRUE(cellAt(0) && cellAt(1) && cellAt(2));
  EXPECT_EQ(cellAt(0)->contentlab()->text(), "[动画表情]");
  EXPECT_EQ(cellAt(1)->contentlab()->text(), "\U0001F60A");
  // The system sender's row shows a fixed nickname instead of its chatter id.
  EXPECT_EQ(cellAt(2)->nickLab()->text(), "园区消息");
  EXPECT_EQ(cellAt(2)->contentlab()->text(), "明天放假");
  EXPECT_FALSE(cellAt(0)->timeLab()->text().empty());

  sendToMe(*carl_, MessageContent::makeText("再见"));
  // A post with no payload reloads the whole list, and carl's newer message moves carl to the top.
  kit::NotificationCenter::defaultCenter().post(MessageListNotification, std::nullopt);
  EXPECT_EQ(chatters(), (std::vector<std::string>{"carl", "bob", "kindergarten"}));
}

TEST_F(MsgListTest, BadgesShowUnreadCountsAndFriendRequests) {
  sendToMe(*bob_, MessageContent::makeText("一"));
  sendToMe(*bob_, MessageContent::makeText("二"));
  sendToMe(*carl_, MessageContent::makeText("三"));
  // Carl's conversation is marked read, so only bob keeps unread messages: two.
  me_->conversation("carl", ChatType::single, false)->markAllMessagesAsRead();
  // countPosts counts only posts made from here on. Opening the list is expected to recount the
  // unread messages exactly once.
  const auto recounts = countPosts(SetupUnreadMessageCountNotification);

  auto& list = openList();
  EXPECT_EQ(*recounts, 1);
  EXPECT_TRUE(cellAt(0)->numlab()->isHidden());  // carl is newest but read
  EXPECT_EQ(cellAt(1)->numlab()->text(), "2");
  // The list's own numlab is the friend-request badge, hidden while no request is stored.
  EXPECT_TRUE(list.numlab()->isHidden());

  FriendRequest::saveRequestUser({{"req_acc_id", "42"}, {"req_username", "pmr42"}});
  // One saved request plus the ContactNumNotification post shows the badge with "1".
  kit::NotificationCenter::defaultCenter().post(ContactNumNotification);
  EXPECT_FALSE(list.numlab()->isHidden());
  EXPECT_EQ(list.numlab()->text(), "1");
}

// New messages move and redraw just their rows, to the places a rebuild gives them, and recount the
// badge once.
TEST_F(MsgListTest, NewMessagesMoveTheirRowsAsARebuildWould) {
  sendToMe(*bob_, MessageContent::makeText("一"));
  // Sixty-second steps fix the order before the update: kindergarten newest, then carl, then bob.
  clock->advance(60);
  sendToMe(*carl_, MessageContent::makeText("二"));
  clock->advance(60);
  systemMessageToMe("kindergarten", "明天放假");
  openList();
  ASSERT_EQ(chatters(), (std::vector<std::string>{"kindergarten", "carl", "bob"}));

  clock->advance(60);
  sendToMe(*bob_, MessageContent::makeText("三"));
  clock->advance(60);
  systemMessageToMe("admin", "系统维护");
  const auto recounts = countPosts(SetupUnreadMessageCountNotification);
  // The payload names only bob and admin. Admin is a new row inserted at the top, bob moves up to
  // second, and carl, not named, ends last. Bob's badge reads "2" because he has "三" and "一"
  // unread.
  kit::NotificationCenter::defaultCenter().post(MessageListNotification, NewMessagesLanded{{"bob", "admin"}});

  EXPECT_EQ(*recounts, 1);
  EXPECT_EQ(chatters(), (std::vector<std::string>{"admin", "bob", "kindergarten", "carl"}));
  EXPECT_EQ(screen_->mTableView()->numberOfRowsInSection(0), 4);
  ASSERT_TRUE(cellAt(0) && cellAt(1) && cellAt(3));
  EXPECT_EQ(cellAt(0)->nickLab()->text(), "系统消息");
  EXPECT_EQ(cellAt(1)->contentlab()->text(), "三");
  EXPECT_EQ(cellAt(1)->numlab()->text(), "2");
  EXPECT_EQ(cellAt(3)->contentlab()->text(), "二");

  const auto incremental = chatters();
  // A full rebuild must give the same order that the incremental update gave.
  screen_->refMessageList();
  EXPECT_EQ(chatters(), incremental);
}

TEST_F(MsgListTest, SwipeDeleteRemovesTheConversationAndShowsTheEmptyView) {
  sendToMe(*bob_, MessageContent::makeText("早"));
  auto& list = openList();
  ASSERT_EQ(chatters(), std::vector<std::string>{"bob"});
  EXPECT_TRUE(list.canEditRowAtIndexPath(*list.mTableView(), kit::IndexPath::forRow(0, 0)));
  EXPECT_EQ(list.titleForDeleteConfirmationButtonForRowAtIndexPath(*list.mTableView(), kit::IndexPath::forRow(0, 0)),
            "删除");

  // The editing call is made directly, without a swipe, and must remove the row, the stored
  // conversation and the data, and show the empty tips view.
  list.commitEditingStyle(*list.mTableView(), kit::TableViewCellEditingStyle::remove, kit::IndexPath::forRow(0, 0));
  EXPECT_TRUE(list.datalist().empty());
  EXPECT_FALSE(list.tipsView()->isHidden());
  // Looking up without creating returns null, so the conversation is gone from the client as well.
  EXPECT_EQ(me_->conversation("bob", ChatType::single, false), nullptr);
  EXPECT_EQ(list.mTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(MsgListTest, EmptyConversationsStayDrawnUntilTheNextRebuild) {
  sendToMe(*bob_, MessageContent::makeText("早"));
  // Passing true creates an empty conversation for carl with no messages.
  me_->conversation("carl", ChatType::single, true);

  openList();
  EXPECT_EQ(chatters(), (std::vector<std::string>{"bob", "carl"}));
  EXPECT_EQ(cellAt(1)->contentlab()->text(), "");
  // Opening the list deleted carl's empty conversation from the client, yet its row stays drawn
  // with empty content until refMessageList rebuilds the list.
  EXPECT_EQ(me_->conversation("carl", ChatType::single, false), nullptr);

  screen_->refMessageList();
  EXPECT_EQ(chatters(), std::vector<std::string>{"bob"});
}

TEST_F(MsgListTest, TappingARowOpensItsChatOrItsSystemChannel) {
  // The cached nickname is expected to become the chat screen's title.
  UserModel::saveUserModel({{"id", "2"}, {"nickname", "鲍勃"}, {"easemob_username", "bob"}});
  sendToMe(*bob_, MessageContent::makeText("今天孩子在园里很开心[微笑]"));
  clock->advance(120);
  sendToMe(*bob_, MessageContent::makeText("早"));
  systemMessageToMe("kindergarten", "明天放假");
  screen_ = std::make_shared<MsgListVC>(me_);
  // A selection pushes a screen, so this test puts the list inside a navigation controller instead
  // of using openList.
  const auto navigation = kit::NavigationController::withRootViewController(screen_);
  window->setRootContent(navigation);
  window->layoutIfNeeded();
  ASSERT_EQ(chatters(), (std::vector<std::string>{"kindergarten", "bob"}));
  writeScreenshot("chat-message-tab");

  screen_->didSelectRowAtIndexPath(*screen_->mTableView(), kit::IndexPath::forRow(1, 0));
  const auto chat = std::dynamic_pointer_cast<PmrChatDetailVC>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->chatter(), "bob");
  EXPECT_EQ(chat->chatType(), ChatType::single);
  EXPECT_EQ(chat->title(), "鲍勃");
  EXPECT_TRUE(chat->hidesBottomBarWhenPushed());
  clock->advance(1);
  // The clock step and the pending run-loop work let the pushed chat finish loading before the
  // screenshot.
  kit::RunLoop::main().runPending();
  writeScreenshot("chat-conversation");

  navigation->popViewController(false);
  // The system sender's row opens PushListVC instead of a chat screen.
  screen_->didSelectRowAtIndexPath(*screen_->mTableView(), kit::IndexPath::forRow(0, 0));
  const auto channel = std::dynamic_pointer_cast<PushListVC>(navigation->topViewController());
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->chatter(), "kindergarten");
}

}  // namespace
}  // namespace chat_test
