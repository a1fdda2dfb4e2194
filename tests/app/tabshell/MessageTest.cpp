/*
 * Checks how the shown shell reacts to incoming one-to-one messages. Messages from system channels
 * are filed in PushModel. When active, a message rings and vibrates; in the background, it
 * schedules a local notification instead. The voice and push switches in UserModel can silence
 * these. Sounds and notification sounds wait a set gap on the test clock, so tests advance the
 * clock between sends when each should sound.
 */
#include <gtest/gtest.h>

#include "core/records/PushModel.h"
#include "core/records/UserModel.h"
#include "tests/app/tabshell/TabShellTest.h"

namespace tabshell_test {
namespace {

using services::MessageContent;

class TabShellMessageTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    cacheUser("42", userName, "我");
    showShell();
  }

  // A copy of the sounds played so far, so callers can compare sizes before and after a send.
  std::vector<std::string> sounds() { return application().playedSounds(); }
};

TEST_F(TabShellMessageTest, ASystemMessageWhileActiveIsFiledAndRings) {
  const auto pushRed = countPosts("NotiPushRed");
  const auto messageList = countPosts("NotiMessageList");

  sendFrom("admin", MessageContent::makeText("班级圈有新动态", kCircleNotice));

  EXPECT_EQ(PushModel::countByCode(205), 1u);
  EXPECT_EQ(*pushRed, 1);
  EXPECT_EQ(*messageList, 1);
  // Active: one sound and one vibration, no local notification, and the badge counts the unread
  // message.
  EXPECT_EQ(sounds(), std::vector<std::string>{PmrTabBarViewController::newMessageSoundName});
  EXPECT_EQ(application().vibrationCount(), 1);
  EXPECT_TRUE(notifications().empty());
  EXPECT_EQ(messageBadge(), "1");
}

TEST_F(TabShellMessageTest, OnlySystemChannelsAreFiled) {
  const auto pushRed = countPosts("NotiPushRed");

  sendFrom("kindergarten", MessageContent::makeText("园区通知", kCircleNotice));
  // kindergarten and user count as system channels and pmr7 does not, so 2 are filed.
  sendFrom("user", MessageContent::makeText("我的消息", kCircleNotice));
  sendFrom("pmr7", MessageContent::makeText("你好", kCircleNotice));

  EXPECT_EQ(PushModel::countByCode(205), 2u);
  EXPECT_EQ(*pushRed, 2);
}

TEST_F(TabShellMessageTest, TheSwitchesSilenceTheSoundOrTheVibration) {
  struct Case {
    const char* voice;
    const char* push;
    bool rings;
    bool vibrates;
  };
  // Voice "1" silences only the sound and push "1" silences only the vibration; each case sets
  // both switches and counts the difference.
  for (const Case& c : {Case{"0", "0", true, true}, Case{"1", "0", false, true}, Case{"0", "1", true, false},
                        Case{"1", "1", false, false}}) {
    SCOPED_TRACE(std::string("voice ") + c.voice + ", push " + c.push);
    UserModel::saveVoiceSateWithString(c.voice);
    UserModel::savePushStateWithString(c.push);
    const std::size_t soundsBefore = sounds().size();
    const int vibrationsBefore = application().vibrationCount();

    sendFrom("admin", MessageContent::makeText("通知", kCircleNotice));
    // Moves past the gap so the next case's message may sound again.
    tester->clock().advance(PmrTabBarViewController::soundGapSeconds);

    EXPECT_EQ(sounds().size() - soundsBefore, c.rings ? 1u : 0u);
    EXPECT_EQ(application().vibrationCount() - vibrationsBefore, c.vibrates ? 1 : 0);
    EXPECT_TRUE(notifications().empty());
  }
}

TEST_F(TabShellMessageTest, RingingWaitsThreeSecondsBetweenMessages) {
  // Both sends happen at the same clock time, so only the first rings and vibrates.
  sendFrom("pmr7", MessageContent::makeText("一"));
  sendFrom("pmr7", MessageContent::makeText("二"));
  EXPECT_EQ(sounds().size(), 1u);
  EXPECT_EQ(application().vibrationCount(), 1);

  // 2.9 seconds after the first ring is still inside the gap: no new sound.
  tester->clock().advance(2.9);
  sendFrom("pmr7", MessageContent::makeText("三"));
  EXPECT_EQ(sounds().size(), 1u);

  // Now 3.0 seconds have passed, so the fourth message rings.
  tester->clock().advance(0.1);
  sendFrom("pmr7", MessageContent::makeText("四"));
  EXPECT_EQ(sounds().size(), 2u);
  EXPECT_EQ(application().vibrationCount(), 2);
}

TEST_F(TabShellMessageTest, ASystemMessageInTheBackgroundIsFiledAndNotified) {
  application().enterBackground();

  sendFrom("admin", MessageContent::makeText("班级圈有新动态", kCircleNotice));

  EXPECT_EQ(PushModel::countByCode(205), 1u);
  EXPECT_TRUE(sounds().empty());
  ASSERT_EQ(notifications().size(), 1u);
  const kit::LocalNotification& notification = notifications().front();
  // "admin" is no cached user: the notification carries no name.
  EXPECT_EQ(notification.alertBody, "班级圈有新动态");
  EXPECT_EQ(notification.soundName, PmrTabBarViewController::defaultNotificationSoundName);
  EXPECT_EQ(notification.fireDate, tester->clock().now());
  EXPECT_EQ(notification.userInfo["MessageType"], 0);
  EXPECT_EQ(notification.userInfo["ConversationChatter"], "admin");
  EXPECT_EQ(notification.userInfo["alert"], "班级圈有新动态");
  // ext holds the message's extension as JSON text and parses back to kCircleNotice.
  EXPECT_EQ(kit::Value::parse(notification.userInfo["ext"].get<std::string>()), kCircleNotice);
  // Not a command, so the action is empty.
  EXPECT_EQ(notification.userInfo["action"], "");
}

TEST_F(TabShellMessageTest, BackgroundNotificationsSayWhatArrivedAndFromWhom) {
  cacheUser("7", "pmr7", "小明妈妈");
  struct Case {
    const char* sender;
    MessageContent content;
    const char* body;
  };
  // A big expression, an image and a location show as a bracketed label. A known bracket token
  // such as [强] becomes an emoji, and an unknown one such as [abc] stays as text.
  const Case cases[] = {
      {"pmr7", MessageContent::makeText("明天见"), "小明妈妈:明天见"},
      {"pmr8", MessageContent::makeText("明天见"), "明天见"},  // not cached yet
      {"pmr7", MessageContent::makeText("", {{"em_is_big_expression", true}}), "小明妈妈:[动画表情]"},
      {"pmr7", MessageContent::makeImage("/tmp/a.jpg", "http://img.test/a.jpg"), "小明妈妈:[图片]"},
      {"pmr7", MessageContent::makeLocation(31.2, 121.5, "上海"), "小明妈妈:[位置]"},
      {"pmr7", MessageContent::makeText("好的[强][abc]"), "小明妈妈:好的\U0001F44D[abc]"},
  };
  application().enterBackground();

  for (const Case& c : cases) sendFrom(c.sender, c.content);

  ASSERT_EQ(notifications().size(), std::size(cases));
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    EXPECT_EQ(notifications()[index].alertBody, cases[index].body);
  }
}

TEST_F(TabShellMessageTest, NotificationSoundsWaitThreeSecondsToo) {
  application().enterBackground();

  // The first two arrive at the same instant, so the second gets an empty sound name; after 3
  // seconds the third has a sound again.
  sendFrom("pmr7", MessageContent::makeText("一"));
  sendFrom("pmr7", MessageContent::makeText("二"));
  tester->clock().advance(3);
  sendFrom("pmr7", MessageContent::makeText("三"));

  ASSERT_EQ(notifications().size(), 3u);
  EXPECT_EQ(notifications()[0].soundName, PmrTabBarViewController::defaultNotificationSoundName);
  EXPECT_EQ(notifications()[1].soundName, "");
  EXPECT_EQ(notifications()[2].soundName, PmrTabBarViewController::defaultNotificationSoundName);
}

TEST_F(TabShellMessageTest, PushOffSchedulesNoNotificationButStillFiles) {
  // Push off stops the background notifications, and the sounds and vibration too, but filing goes
  // on.
  UserModel::savePushStateWithString("1");
  application().enterBackground();

  sendFrom("admin", MessageContent::makeText("班级圈有新动态", kCircleNotice));
  sendFrom("pmr7", MessageContent::makeText("你好"));

  EXPECT_TRUE(notifications().empty());
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(application().vibrationCount(), 0);
  EXPECT_EQ(PushModel::countByCode(205), 1u);
}

}  // namespace
}  // namespace tabshell_test
