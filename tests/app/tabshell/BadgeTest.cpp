/*
 * Checks the message tab's badge and the application icon badge, which the shell shows as unread
 * messages plus stored friend requests. Each test seeds messages or requests through the fixture,
 * shows the shell and reads both badges; the last test changes the counts afterwards and posts the
 * recount notifications itself.
 */
#include <gtest/gtest.h>

#include "chat/friends/FriendRequest.h"
#include "kit/foundation/NotificationCenter.h"
#include "tests/app/tabshell/TabShellTest.h"

namespace tabshell_test {
namespace {

using services::MessageContent;

class TabShellBadgeTest : public TabShellTest {
 protected:
  // The username is "pmr" plus the account id, so "7" is stored as "pmr7", a name the hub knows.
  static void storeFriendRequest(const std::string& accountId) {
    FriendRequest::saveRequestUser({{"req_acc_id", accountId}, {"req_username", "pmr" + accountId}});
  }
};

TEST_F(TabShellBadgeTest, NothingUnreadShowsNoBadge) {
  // A stale icon number of 7 must come back as 0 when nothing is unread.
  application().setApplicationIconBadgeNumber(7);

  showShell();

  EXPECT_EQ(messageBadge(), std::nullopt);
  EXPECT_EQ(application().applicationIconBadgeNumber(), 0);
}

TEST_F(TabShellBadgeTest, UnreadMessagesAndFriendRequestsAddUpOnTheTabAndTheIcon) {
  for (const char* text : {"一", "二", "三"}) sendFrom("pmr7", MessageContent::makeText(text));
  storeFriendRequest("7");
  storeFriendRequest("8");

  showShell();

  // Three unread texts plus two stored requests: 3 + 2 = 5.
  EXPECT_EQ(messageBadge(), "5");
  EXPECT_EQ(application().applicationIconBadgeNumber(), 5);
}

TEST_F(TabShellBadgeTest, ReadingAndNewMessagesRecount) {
  sendFrom("pmr7", MessageContent::makeText("一"));
  showShell();
  ASSERT_EQ(messageBadge(), "1");

  sendFrom("pmr8", MessageContent::makeText("二"));
  EXPECT_EQ(messageBadge(), "2");

  for (const auto& conversation : messaging->conversations()) conversation->markAllMessagesAsRead();
  // The recount runs when this notification is posted after the messages are marked read.
  kit::NotificationCenter::defaultCenter().post("setupUnreadMessageCount");
  EXPECT_EQ(messageBadge(), std::nullopt);
  EXPECT_EQ(application().applicationIconBadgeNumber(), 0);

  storeFriendRequest("9");
  kit::NotificationCenter::defaultCenter().post("NotiContactNum");
  EXPECT_EQ(messageBadge(), "1");
}

}  // namespace
}  // namespace tabshell_test
