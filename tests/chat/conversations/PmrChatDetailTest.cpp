/*
 * Tests the chat screen PmrChatDetailVC inside a navigation controller. It covers the friendship
 * check against "/EaseMob/Friend/isFriend" and the input block it can set, which chatters get that
 * check and a right bar button, and the long-press edit menu. It also covers deleting a message
 * with its time row, clearing one group's history on a notification, sender names taken from
 * caches, and the big emotion lookup. openChat builds a new screen and navigation controller each
 * time. settle waits until no TrellHTTPRequest is running, then drains the main run loop so
 * replies are applied. TearDown first dismisses any edit menu still shown in the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatNotifications.h"
#include "chat/conversations/ChatMessageCell.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "chat/groups/GroupChatUser.h"
#include "core/helpers/PmrNotifications.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserModel.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/EditMenu.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Pasteboard.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "tests/chat/ChatHubTest.h"

namespace chat_test {
namespace {

using services::ChatType;
using services::MessageContent;

class PmrChatDetailTest : public ChatHubTest {
 protected:
  void TearDown() override {
    // The menu lives in the window, so it is dismissed before the window's content is cleared.
    if (const auto menu = kit::EditMenu::shownIn(*window)) menu->dismiss();
    window->setRootContent(nullptr);
    navigation_.reset();
    screen_.reset();
    ChatHubTest::TearDown();
  }

  PmrChatDetailVC& openChat(const std::string& chatter, ChatType type = ChatType::single) {
    screen_ = std::make_shared<PmrChatDetailVC>(me_, chatter, type);
    navigation_ = kit::NavigationController::withRootViewController(screen_);
    window->setRootContent(navigation_);
    window->layoutIfNeeded();
    screen_->tableView()->layoutIfNeeded();
    return *screen_;
  }

  // Waits for the friendship check, when the screen made one, to be answered.
  void settle() {
    // The result of runUntil is ignored. settle then just returns, and the assertions that follow
    // decide the test.
    runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; });
    kit::RunLoop::main().runPending();
  }

  std::vector<std::string> menuTitles() const {
    std::vector<std::string> titles;
    if (const auto menu = kit::EditMenu::shownIn(*window)) {
      for (const auto& button : menu->buttons()) titles.push_back(button->title());
    }
    return titles;
  }

  // The long-press handler is called directly, with the screen as the source, instead of
  // simulating a gesture.
  void longPress(int row) { screen_->didLongPressRow(*screen_, kit::IndexPath::forRow(row, 0)); }

  void chooseMenuItem(const std::string& title) {
    const auto menu = kit::EditMenu::shownIn(*window);
    ASSERT_TRUE(menu);
    for (const auto& button : menu->buttons()) {
      // Actions go only to the first button whose title matches. FAIL is reached only when no
      // title matches, and it returns from this helper alone.
      if (button->title() == title) return button->sendActions(kit::ControlEvent::touchUpInside);
    }
    FAIL() << "no menu item " << title;
  }

  std::shared_ptr<ChatMessageCell> cellAt(int row) const {
    return std::dynamic_pointer_cast<ChatMessageCell>(
        screen_->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }

  std::string picture() const {
    // Every call writes the same path, so every message built from it points at one file whose
    // content is the text "png".
    const auto file = home / "photo.png";
    EXPECT_TRUE(kit::writeFileAtomically(file, kit::dataFromString("png")).ok());
    return file.string();
  }

  std::shared_ptr<kit::NavigationController> navigation_;
  std::shared_ptr<PmrChatDetailVC> screen_;
};

TEST_F(PmrChatDetailTest, FriendshipRefusalAlertsAndBlocksTheInputOnly) {
  // Only 400 means the two are no longer friends; the refusal comes last, as its alert stays.
  const struct {
    int state;
    services::InProcessMessaging* friendClient;
    const char* chatter;
    bool blocked;
  } cases[] = {{200, carl_.get(), "carl", false}, {500, bob_.get(), "bob", false}, {400, bob_.get(), "bob", true}};
  // One reply is queued per case, in case order, so each opening's check gets its own answer.
  for (const auto& each : cases) school->script("/EaseMob/Friend/isFriend", {{"state", each.state}, {"msg", ""}});
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    // The 400 case sends nothing because bob's message from the 500 case is already in the
    // history, which keeps the time row plus one message.
    if (!each.blocked) sendToMe(*each.friendClient, MessageContent::makeText("还在吗"));
    auto& chat = openChat(each.chatter);
    settle();

    EXPECT_EQ(chat.isInputBlocked(), each.blocked);
    EXPECT_EQ(chat.inputBar()->isEnabled(), !each.blocked);
    EXPECT_EQ(alertMessage().value_or(""), each.blocked ? PmrChatDetailVC::notFriendsText : "");
    EXPECT_EQ(chat.rows().size(), 2u);  // the history stays readable
    const auto asked = school->requests("/EaseMob/Friend/isFriend");
    ASSERT_FALSE(asked.empty());
    // The check names the signed-in user as owner and the chatter as friend.
    EXPECT_EQ(asked.back().form.at("owner"), "me");
    EXPECT_EQ(asked.back().form.at("friend"), each.chatter);
  }
}

TEST_F(PmrChatDetailTest, OnlyPeopleGetTheFriendshipCheckAndTheRightButton) {
  ASSERT_TRUE(hub_->createGroup({"g1", "大一班", "me", {"me", "bob"}}));
  const struct {
    const char* chatter;
    ChatType type;
    bool checksFriendship;
    bool hasRightButton;
  } cases[] = {{"bob", ChatType::single, true, true},
               {"admin", ChatType::single, false, false},
               {"kindergarten", ChatType::single, false, false},
               {"user", ChatType::single, false, false},
               {"g1", ChatType::group, false, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.chatter);
    const auto before = school->requests("/EaseMob/Friend/isFriend").size();
    auto& chat = openChat(each.chatter, each.type);
    settle();
    // Only requests made by this opening count, since earlier cases added their own.
    EXPECT_EQ(school->requests("/EaseMob/Friend/isFriend").size() - before, each.checksFriendship ? 1u : 0u);
    EXPECT_EQ(chat.navigationItem()->rightBarButtonItem() != nullptr, each.hasRightButton);
  }
}

TEST_F(PmrChatDetailTest, LongPressOffersCopyOnlyForText) {
  sendToMe(*bob_, MessageContent::makeText("你好[微笑]"));
  sendToMe(*bob_, MessageContent::makeImage(picture()));
  sendToMe(*bob_, MessageContent::makeVoice(picture(), 3));
  sendToMe(*bob_, MessageContent::makeLocation(31.2, 121.5, "上海"));
  auto& chat = openChat("bob");
  settle();
  ASSERT_EQ(chat.rows().size(), 5u);  // one time row: the messages came a second apart

  const struct {
    int row;
    std::vector<std::string> items;
  } cases[] = {{1, {"复制", "删除"}}, {2, {"删除"}}, {3, {"删除"}}, {4, {"删除"}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.row);
    longPress(each.row);
    EXPECT_EQ(menuTitles(), each.items);
    ASSERT_TRUE(chat.menuIndexPath());
    EXPECT_EQ(chat.menuIndexPath()->row, each.row);
  }

  longPress(0);  // a time row: no menu of its own
  // After the time row, menuIndexPath still points at row 4 from the last menu.
  EXPECT_EQ(chat.menuIndexPath()->row, 4);

  longPress(1);
  chooseMenuItem("复制");
  // The copied text has its emoticon code turned into the emoji, as in the digest.
  EXPECT_EQ(kit::Pasteboard::general().string().value_or(""), "你好\U0001F60A");
  // Choosing a menu item clears menuIndexPath.
  EXPECT_FALSE(chat.menuIndexPath());
}

TEST_F(PmrChatDetailTest, DeletingTheOnlyMessageTakesItsTimeRowAndResetsTheMark) {
  sendToMe(*bob_, MessageContent::makeText("早"));
  auto& chat = openChat("bob");
  settle();
  ASSERT_EQ(chat.rows().size(), 2u);

  longPress(1);
  chooseMenuItem("删除");
  EXPECT_TRUE(chat.rows().empty());
  // Once the mark is reset, the next message starts under a new time row instead of joining an old
  // one.
  EXPECT_EQ(chat.timeIntervalMark(), services::ChatRows::noMark);
  EXPECT_FALSE(chat.conversation()->latestMessage());
  EXPECT_EQ(chat.tableView()->numberOfRowsInSection(0), 0);

  sendToMe(*bob_, MessageContent::makeText("又来了"));
  EXPECT_EQ(chat.rows().size(), 2u);  // a new time row heads it
}

TEST_F(PmrChatDetailTest, ClearedHistoryEmptiesOnlyThatGroup) {
  ASSERT_TRUE(hub_->createGroup({"g1", "大一班", "bob", {"me", "bob"}}));
  clock->advance(1);
  bool sent = false;
  bob_->sendMessage("g1", ChatType::group, MessageContent::makeText("通知"), [&](auto&, auto&) { sent = true; });
  ASSERT_TRUE(runUntil([&] { return sent; }));
  kit::RunLoop::main().runPending();
  auto& chat = openChat("g1", ChatType::group);
  ASSERT_EQ(chat.rows().size(), 2u);

  // A clear for another group id leaves this chat untouched.
  kit::NotificationCenter::defaultCenter().post(RemoveAllMessagesNotification, std::string("g2"));
  EXPECT_EQ(chat.rows().size(), 2u);

  kit::NotificationCenter::defaultCenter().post(RemoveAllMessagesNotification, std::string("g1"));
  EXPECT_TRUE(chat.rows().empty());
  EXPECT_FALSE(chat.conversation()->latestMessage());
}

TEST_F(PmrChatDetailTest, RowsNameTheSenderFromTheCaches) {
  ASSERT_TRUE(hub_->createGroup({"g1", "大一班", "bob", {"me", "bob", "carl"}}));
  // Bob is cached with both a nickname and a group nickname. The row is expected to show the group
  // nickname.
  GroupChatUser::saveGroupUser({{"group_id", "g1"},
                                {"account_id", "2"},
                                {"em_username", "bob"},
                                {"nickname", "鲍勃"},
                                {"my_group_nickename", "鲍勃爸爸"}});
  for (auto* from : {bob_.get(), carl_.get()}) {
    clock->advance(1);
    bool sent = false;
    from->sendMessage("g1", ChatType::group, MessageContent::makeText("好"), [&](auto&, auto&) { sent = true; });
    ASSERT_TRUE(runUntil([&] { return sent; }));
  }
  kit::RunLoop::main().runPending();
  openChat("g1", ChatType::group);
  ASSERT_TRUE(cellAt(1) && cellAt(2));
  EXPECT_EQ(cellAt(1)->nameLabel()->text(), "鲍勃爸爸");
  EXPECT_EQ(cellAt(2)->nameLabel()->text(), "");  // carl is not cached: his lookup is on its way

  UserModel::saveUserModel({{"id", 3}, {"easemob_username", "carl"}, {"nickname", "卡尔"}});
  // After carl is cached, posting MessageListNotification plus a layout makes his row show the
  // nickname.
  kit::NotificationCenter::defaultCenter().post(MessageListNotification, std::nullopt);
  window->layoutIfNeeded();
  EXPECT_EQ(cellAt(2)->nameLabel()->text(), "卡尔");
}

TEST_F(PmrChatDetailTest, BigEmotionsGoWithTheirIdAndShowTheirPicture) {
  auto& chat = openChat("kindergarten");
  // Two pages of emotions, with the second holding sixteen big ones, running from id em1001 to
  // picture icon_040.
  const auto& pages = chat.emotions().pages();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[1].emotions.size(), 16u);
  EXPECT_EQ(pages[1].emotions.front().id, "em1001");
  EXPECT_EQ(pages[1].emotions.back().picture, "icon_040");

  services::Message message;
  // The extension built for the third big emotion makes the message a big emotion and maps it back
  // to icon_010.
  message.content = MessageContent::makeText("", chat.extensionForEmotion(chat, pages[1].emotions[2]));
  EXPECT_TRUE(chat.isBigEmotionMessage(chat, message));
  EXPECT_EQ(chat.emotionOfMessage(chat, message).picture, "icon_010");
  // An id not in the pages still comes back as an emotion that keeps the id but has an empty
  // picture.
  message.content.ext["em_expression_id"] = "em9999";
  const auto unknown = chat.emotionOfMessage(chat, message);
  EXPECT_EQ(unknown.id, "em9999");
  EXPECT_TRUE(unknown.picture.empty());
}

}  // namespace
}  // namespace chat_test
