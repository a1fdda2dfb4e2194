/*
 * Exercises the user-detail screen, which is opened for an easemob username. The fixture scripts
 * the friend-detail reply and builds a navigation stack, optionally with screens below. It then
 * pushes the screen with the test's messaging client and waits for the reply before checking the
 * title, rows and buttons. Tests that chat or delete first start an in-process messaging hub with
 * two logged-in clients, pmr5 for the signed-in user and pmr2. A message from pmr2 creates the
 * conversation that the screen later opens or deletes. Teardown logs out whichever clients were
 * made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/contacts/FriendModel.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserModel.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "home/profile/UserDetailVC.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/Switch.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "tests/support/ScreenTest.h"

namespace {

constexpr const char* kDetailPath = "/EaseMob/friend/detail";
constexpr const char* kDeletePath = "/EaseMob/Friend/delete";
constexpr const char* kLookGrowPath = "/grow/lookGrow";

// A teacher with type "1" and flag "1", whose job fills the second line and whose kindergarten and
// address fill the location rows.
kit::Value teacher() {
  return {{"id", "2"},
          {"easemob_username", "pmr2"},
          {"nickname", "李老师"},
          {"headerpic", ""},
          {"sex", "2"},
          {"type", "1"},
          {"flag", "1"},
          {"job", "小一班班主任"},
          {"kindergarten_name", "芽芽屋幼儿园"},
          {"contact_address", "城南路8号"},
          {"kid_name", ""},
          {"relation", ""},
          {"kid_group", "1"}};
}

// A parent whose flag the caller chooses. "1" makes them a friend with album, message and delete.
// "0" makes them a stranger with only the growth switch. kid_group "0" starts that switch on.
kit::Value parent(const std::string& flag) {
  return {{"id", "15"},
          {"easemob_username", "pmr15"},
          {"nickname", "乐乐爸爸"},
          {"headerpic", ""},
          {"sex", "1"},
          {"type", "0"},
          {"flag", flag},
          {"job", ""},
          {"kindergarten_name", "芽芽屋幼儿园"},
          {"contact_address", ""},
          {"kid_name", "刘乐乐"},
          {"relation", "爸爸"},
          {"kid_group", "0"}};
}

// Wraps data as an accepted reply, state 200, as the screen expects from the detail path.
kit::Value accepted(const kit::Value& data) { return {{"state", 200}, {"msg", "成功"}, {"data", data}}; }

class UserDetailVCTest : public test_support::ScreenTest {
 protected:
  UserDetailVCTest() : ScreenTest("user-detail-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
  }
  void tearDownScreens() override {
    navigation.reset();
    screen.reset();
    // The logout results are dropped. Both pointers stay null in tests that never start a
    // conversation.
    if (messaging) (void)messaging->logout(false);
    if (friendSide) (void)friendSide->logout(false);
  }

  // The fake answers a path's scripted replies in order and repeats the last, so a test that opens
  // several profiles scripts their replies up front and passes a null `reply`. `below`: screens
  // under the profile on the stack, above a plain root.
  void open(const std::string& easeUser, const kit::Value& reply,
            const std::function<void(UserDetailVC&)>& configure = {},
            std::vector<std::shared_ptr<kit::ViewController>> below = {}) {
    // A null reply leaves the fake's queue alone, so replies scripted up front are used in order.
    if (!reply.is_null()) school->script(kDetailPath, reply);
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    // Screens below are pushed without animation, so they are in place before the profile's
    // animated push.
    for (auto& screenBelow : below) navigation->pushViewController(std::move(screenBelow), false);
    tester->settle();
    // messaging is null here unless startConversationWithFriend ran first.
    screen = std::make_shared<UserDetailVC>(messaging);
    screen->setEaseUser(easeUser);
    if (configure) configure(*screen);
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  // A one-to-one conversation of the logged-in user with pmr2, holding one message.
  void startConversationWithFriend() {
    // A manual clock keeps message times fixed instead of following the wall clock.
    auto clock = std::make_shared<kit::ManualClock>(1'700'000'000.0);
    hub = std::make_shared<services::MessagingHub>("school#test", clock);
    // Each account is registered on the hub with the same password, gets its own storage folder
    // under the test home's im directory, and must log in.
    const auto connect = [&](const std::string& name) {
      hub->registerAccount(name, "pw");
      auto client =
          std::make_shared<services::InProcessMessaging>(hub, testHome().home() / "im" / name, kit::RunLoop::main());
      client->start("school#test", "pmr_production");
      EXPECT_TRUE(client->login(name, "pw"));
      return client;
    };
    messaging = connect("pmr5");
    friendSide = connect("pmr2");
    // The send callback is ignored. Waiting for pmr5's side to hold the conversation proves
    // delivery.
    friendSide->sendMessage("pmr5", services::ChatType::single, services::MessageContent::makeText("你好"),
                            [](const auto&, const auto&) {});
    ASSERT_TRUE(waitFor([&] { return hasConversationWithFriend(); }));
  }
  bool hasConversationWithFriend() const {
    // Null means pmr5 holds no single chat with pmr2.
    return messaging->conversation("pmr2", services::ChatType::single, false) != nullptr;
  }

  // Searches only the profile's own view, so alerts and screens pushed above it are not seen.
  bool shows(const std::string& text) const { return kit::findViewWithText(*screen->view(), text) != nullptr; }
  void tapText(const std::string& text) {
    const auto view = kit::findViewWithText(*screen->view(), text);
    ASSERT_TRUE(view) << text;
    ASSERT_TRUE(tester->tap(*view)) << text;
    tester->settle();
  }
  // Taps delete, checks the confirmation alert, and taps its own delete button. It then waits for
  // the reply and for any pop animation, so callers check the stack afterwards.
  void confirmDelete() {
    tapText("删除");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "是否删除联系人？");
    ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "删除")));
    ASSERT_TRUE(waitForReplies());
    advance(kit::ViewController::transitionDuration);
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<UserDetailVC> screen;
  std::shared_ptr<services::MessagingHub> hub;
  std::shared_ptr<services::InProcessMessaging> messaging;
  std::shared_ptr<services::InProcessMessaging> friendSide;
};

TEST_F(UserDetailVCTest, EachKindOfUserGetsItsTitleRowsAndButtons) {
  struct Case {
    const char* name;
    std::string easeUser;
    kit::Value data;
    int openerFlag;
    std::string title;
    std::string secondLine;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    bool hasSwitch;
  };
  // own is a parent carrying the signed-in name pmr5 and id 5. principal is a teacher with type
  // "2".
  kit::Value own = parent("0");
  own["easemob_username"] = "pmr5";
  own["id"] = "5";
  kit::Value ownFlagged = own;
  ownFlagged["flag"] = "1";
  kit::Value principal = teacher();
  principal["type"] = "2";
  principal["easemob_username"] = "pmr1";
  // The kind comes from the reply, not the opener. The stranger case passes opener flag 1, yet the
  // reply's flag "0" still hides album, message and delete. Oneself never gets the switch or the
  // message button, and the friend flag on oneself only adds the album.
  const std::vector<Case> cases = {
      {"a teacher friend",
       "pmr2",
       teacher(),
       0,
       "老师资料",
       "职务：小一班班主任",
       {"    幼儿园", "芽芽屋幼儿园", "    所在位置", "城南路8号", "发消息", "删除"},
       {"    宝宝", "    宝贝相册"},
       false},
      {"the principal", "pmr1", principal, 0, "园长资料", "", {"    幼儿园", "发消息"}, {"    宝宝"}, false},
      {"a parent friend",
       "pmr15",
       parent("1"),
       0,
       "家长资料",
       "刘乐乐 的 爸爸",
       {"    宝宝", "    与孩子的关系", "    不让他看我小孩的成长圈", "    宝贝相册", "发消息", "删除"},
       {},
       true},
      {"a stranger whatever the opener said",
       "pmr15",
       parent("0"),
       1,
       "家长资料",
       "刘乐乐 的 爸爸",
       {"    不让他看我小孩的成长圈"},
       {"    宝贝相册", "发消息", "删除"},
       true},
      {"oneself",
       "pmr5",
       own,
       1,
       "我的资料",
       "刘乐乐 的 爸爸",
       {"    宝宝"},
       {"    不让他看我小孩的成长圈", "    宝贝相册", "发消息", "删除"},
       false},
      {"oneself with the friend flag",
       "pmr5",
       ownFlagged,
       0,
       "我的资料",
       "刘乐乐 的 爸爸",
       {"    宝贝相册"},
       {"    不让他看我小孩的成长圈", "发消息"},
       false},
  };
  // Each open below passes a null reply, so every case's reply is queued here in order. The extra
  // principal reply serves the open after the loop.
  for (const auto& c : cases) school->script(kDetailPath, accepted(c.data));
  school->script(kDetailPath, accepted(principal));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.easeUser, nullptr, [&](UserDetailVC& detail) { detail.setFlag(c.openerFlag); });
    EXPECT_EQ(screen->title(), c.title);
    EXPECT_TRUE(shows(c.data.value("nickname", "")));
    if (!c.secondLine.empty()) {
      EXPECT_TRUE(shows(c.secondLine));
    }
    for (const auto& text : c.shown) EXPECT_TRUE(shows(text)) << text;
    for (const auto& text : c.hidden) EXPECT_FALSE(shows(text)) << text;
    EXPECT_EQ(screen->lookSwitch() != nullptr, c.hasSwitch);
    // Every detail request names the opened user as friend and the signed-in pmr5 as owner.
    const auto form = school->requests(kDetailPath).back().form;
    EXPECT_EQ(form.at("friend"), c.easeUser);
    EXPECT_EQ(form.at("owner"), "pmr5");
    // Each reply is also saved as a user, so the cached nickname matches the reply's.
    EXPECT_EQ(UserModel::findWithEaseName(c.easeUser)->nickname(), c.data.value("nickname", ""));  // cached
  }
  // The principal's name stands as high as the avatar.
  open("pmr1", nullptr);
  // The principal has no second line, so the name label takes the avatar's full 76-point height.
  EXPECT_EQ(kit::findViewWithText(*screen->view(), "李老师")->frame().size.height, 76);
}

TEST_F(UserDetailVCTest, AGroupMemberShowsTheGroupNicknameAsAThirdLine) {
  open("pmr15", accepted(parent("1")), [](UserDetailVC& detail) { detail.setGroupNickName("乐乐爸"); });
  EXPECT_TRUE(shows("群昵称：乐乐爸"));
  // With a group nickname as a third line, the name sits at y 15, the top of three lines.
  EXPECT_EQ(kit::findViewWithText(*screen->view(), "乐乐爸爸")->frame().origin.y, 15);
  EXPECT_TRUE(shows("发消息"));
  tester->writeScreenshotNamed("user-detail-parent-friend");
}

TEST_F(UserDetailVCTest, ARefusedDetailKeepsTheCachedHeaderAndShowsNoRows) {
  // A cached teacher record supplies the title and header when the detail reply is refused.
  UserModel::saveUserModel({{"id", "2"}, {"easemob_username", "pmr2"}, {"nickname", "李老师"}, {"type", "1"}});
  open("pmr2", {{"state", 404}, {"msg", "用户不存在"}}, [](UserDetailVC& detail) { detail.setFlag(1); });
  EXPECT_EQ(toastText(), "用户不存在");
  EXPECT_EQ(screen->title(), "老师资料");
  EXPECT_TRUE(shows("李老师"));
  for (const char* text : {"    幼儿园", "发消息", "删除"}) EXPECT_FALSE(shows(text)) << text;

  screen->clickBigPhoto();  // the placeholder, as no avatar came
  tester->settle();
  const auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(screen->presentedViewController());
  ASSERT_TRUE(browser);
  // With no avatar, the browser still holds one photo, the placeholder.
  EXPECT_EQ(browser->photoCount(), 1u);
}

TEST_F(UserDetailVCTest, AnUncachedUserShowsAsAParentWithThePlaceholder) {
  // No cached record and a refused reply leave the title on the parent kind, with no child row.
  open("pmr9", {{"state", 400}, {"msg", "用户不存在"}});
  EXPECT_EQ(screen->title(), "家长资料");
  EXPECT_FALSE(shows("    宝宝"));
}

TEST_F(UserDetailVCTest, TheGrowthSwitchSavesOrGoesBack) {
  open("pmr15", accepted(parent("0")));
  ASSERT_TRUE(screen->lookSwitch());
  EXPECT_TRUE(screen->lookSwitch()->isOn());  // "kid_group" 0
  tester->writeScreenshotNamed("user-detail-stranger");

  // One reply for each of the two taps below: the first accepts, the second refuses.
  school->script(kLookGrowPath, kit::Value{{"state", 200}, {"msg", "设置成功"}});
  school->script(kLookGrowPath, kit::Value{{"state", 400}, {"msg", "参数错误"}});
  ASSERT_TRUE(tester->tap(*screen->lookSwitch()));
  ASSERT_TRUE(waitForReplies());
  // An accepted change keeps the switch where the tap left it. The form sends flag "0" for off,
  // and friend_id is the user's id 15, not the easemob name.
  EXPECT_FALSE(screen->lookSwitch()->isOn());
  const auto form = school->requests(kLookGrowPath).back().form;
  EXPECT_EQ(form.at("friend_id"), "15");
  EXPECT_EQ(form.at("flag"), "0");
  EXPECT_EQ(toastText(), "设置成功");
  dismissToast();

  ASSERT_TRUE(tester->tap(*screen->lookSwitch()));
  ASSERT_TRUE(waitForReplies());
  // The second tap asks for flag "1". The refusal below turns the switch back.
  EXPECT_EQ(school->requests(kLookGrowPath).back().form.at("flag"), "1");
  EXPECT_FALSE(screen->lookSwitch()->isOn());  // back where it was
  EXPECT_EQ(toastText(), "参数错误");
}

TEST_F(UserDetailVCTest, TheAlbumRowOpensThatParentsAlbum) {
  open("pmr15", accepted(parent("1")));
  // The album opens for the parent's id 15, not the easemob name.
  screen->clickAlbum();
  advance(kit::ViewController::transitionDuration);
  const auto album = std::dynamic_pointer_cast<GrowAlbumVC>(navigation->topViewController());
  ASSERT_TRUE(album);
  EXPECT_EQ(album->ids(), "15");
}

TEST_F(UserDetailVCTest, SendMessageOpensTheChatOrGoesBackToIt) {
  startConversationWithFriend();
  school->script("/EaseMob/Friend/isFriend", kit::Value{{"state", 200}});
  open("pmr2", accepted(teacher()));
  tapText("发消息");
  advance(kit::ViewController::transitionDuration);
  // With no chat below, the message button pushes a chat with pmr2 titled with the nickname.
  const auto chat = std::dynamic_pointer_cast<PmrChatDetailVC>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->chatter(), "pmr2");
  EXPECT_EQ(chat->title(), "李老师");

  // This open reuses the last teacher reply. With from 1 and a plain screen below at index 1, the
  // message button pops back to that screen instead of pushing a new chat.
  open("pmr2", nullptr, [](UserDetailVC& detail) { detail.setFrom(1); }, {std::make_shared<kit::ViewController>()});
  const auto below = navigation->viewControllers().at(1);
  tapText("发消息");
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->topViewController(), below);
}

TEST_F(UserDetailVCTest, DeletingAFriendRemovesTheFriendAndTheConversation) {
  startConversationWithFriend();
  FriendModel::saveFriend(teacher());
  // Held in a shared_ptr, so the observer's copy keeps the count alive however long the observer
  // lives.
  const auto messageListPosts = std::make_shared<int>(0);
  kit::NotificationCenter::defaultCenter().addObserver(this, MessageListNotification,
                                                       [messageListPosts](const auto&) { ++*messageListPosts; });
  open("pmr2", accepted(teacher()), {}, {std::make_shared<kit::ViewController>()});

  tapText("删除");
  ASSERT_TRUE(alert());
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "取消")));
  advance(kit::AlertView::fadeSeconds);
  // Cancelling the alert sends no delete request.
  EXPECT_EQ(requestCount(kDeletePath), 0u);

  school->script(kDeletePath, kit::Value{{"state", 200}, {"msg", "删除成功"}});
  const int postsBefore = *messageListPosts;
  confirmDelete();
  const auto request = school->requests(kDeletePath).at(0);
  EXPECT_EQ(request.query, "owner=pmr5&friend=pmr2");
  EXPECT_EQ(request.form.at("owner"), "pmr5");  // the query is not signed: the body names them too
  EXPECT_EQ(request.form.at("friend"), "pmr2");
  // A successful delete removes the friend record and pmr5's conversation, posts a message-list
  // notice, and pops to the single screen below the root.
  EXPECT_FALSE(FriendModel::findFriendWithUsername("pmr2"));
  EXPECT_FALSE(hasConversationWithFriend());
  EXPECT_GT(*messageListPosts, postsBefore);
  EXPECT_EQ(navigation->viewControllers().size(), 2u);  // back to the screen below
  kit::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(UserDetailVCTest, ARefusedDeleteKeepsEverything) {
  startConversationWithFriend();
  FriendModel::saveFriend(teacher());
  // A refused delete shows its msg and keeps the friend, the conversation and the screen on top.
  school->script(kDeletePath, kit::Value{{"state", 400}, {"msg", "你们已经不是好友了"}});
  open("pmr2", accepted(teacher()));
  confirmDelete();
  EXPECT_EQ(toastText(), "你们已经不是好友了");
  EXPECT_TRUE(FriendModel::findFriendWithUsername("pmr2"));
  EXPECT_TRUE(hasConversationWithFriend());
  EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(UserDetailVCTest, DeletingFromAProfileOpenedInTheChatGoesToTheRoot) {
  startConversationWithFriend();
  school->script("/EaseMob/Friend/isFriend", kit::Value{{"state", 200}});
  school->script(kDeletePath, kit::Value{{"state", 200}, {"msg", "删除成功"}});
  // Opened from a chat (from 1 with the chat below), a successful delete pops to the root,
  // dropping the chat too.
  open("pmr2", accepted(teacher()), [](UserDetailVC& detail) { detail.setFrom(1); },
       {std::make_shared<PmrChatDetailVC>(messaging, "pmr2", services::ChatType::single)});
  confirmDelete();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// A name that carries a separator stays one value of the query and of the body.
TEST_F(UserDetailVCTest, TheDeletedNameIsEscapedInTheQuery) {
  kit::Value odd = teacher();
  // A name holding & and = is percent-encoded in the query as %26 and %3D, so owner stays pmr5.
  // The body keeps the name raw.
  odd["easemob_username"] = "pmr2&owner=pmr9";
  school->script(kDeletePath, kit::Value{{"state", 400}, {"msg", "你们已经不是好友了"}});
  open("pmr2&owner=pmr9", accepted(odd));
  confirmDelete();
  const auto request = school->requests(kDeletePath).at(0);
  EXPECT_EQ(request.query, "owner=pmr5&friend=pmr2%26owner%3Dpmr9");
  EXPECT_EQ(request.form.at("friend"), "pmr2&owner=pmr9");
}

}  // namespace
