/*
 * Exercises friend requests under /EaseMob/Friend/: listing the requests received, searching by
 * phone, sending, accepting, and both sides asking each other. friendCall posts to the full URL,
 * and the helpers always name "pmr5" as owner; the tests show the service goes by the logged-in
 * user instead. requestCommandsFor logs into the service's relay with the chat credentials that
 * logIn returned and reads the mailbox from its start. Tests that change friendships use accounts
 * of their own, since every test shares one service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/relay/Relay.h"
#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

// Accounts no other test of this program befriends: one pair for a request the other accepts, one
// for a request answered by a request.
constexpr const char* kAskingPhone = "13800000013";  // pmr13
constexpr const char* kAskedPhone = "13800000014";   // pmr14
constexpr const char* kFirstPhone = "13800000012";   // pmr12
constexpr const char* kSecondPhone = "13800000017";  // pmr17

class FriendRequestTest : public ClientTest {
 protected:
  Answer friendCall(const std::string& path, const kit::Value& params = kit::Value::object()) {
    return post(apiBaseUrl() + "/EaseMob/Friend/" + path, params);
  }
  // The owner goes in the query string and defaults to the demo parent.
  Answer requestList(const std::string& owner = "pmr5") { return friendCall("reqlist?owner=" + owner); }
  Answer search(const std::string& phone) { return friendCall("search?p=" + phone + "&owner=pmr5"); }
  Answer request(const std::string& friendName, const std::string& remark) {
    return friendCall("request", {{"owner", "pmr5"}, {"friend", friendName}, {"remark", remark}});
  }

  static std::vector<std::string> column(const Answer& answer, const char* field) {
    std::vector<std::string> values;
    // A reply without data gives an empty column, and a row without the field gives "?".
    for (const auto& row : answer.reply.value("data", kit::Value::array())) values.push_back(row.value(field, "?"));
    return values;
  }

  std::vector<std::string> friendNames() { return column(friendCall("list", {{"owner", "pmr5"}}), "easemob_username"); }

  // The friend requests waiting in the user's relay mailbox. Only called where one is expected:
  // an empty mailbox holds the poll for the relay's poll time.
  static std::vector<kit::Value> requestCommandsFor(const kit::Value& user) {
    auto& relay = service().relay();
    // A failed relay login fails the expectation and yields no commands.
    const auto token =
        relay.login(relay.settings().appKey, user.value("easemob_username", ""), user.value("easemob_password", ""));
    EXPECT_TRUE(token);
    if (!token) return {};
    const auto page = relay.poll(*token, 0);
    // One poll only, then the relay login ends.
    relay.logout(*token);
    std::vector<kit::Value> commands;
    if (!page) return commands;
    for (const auto& entry : page->entries) {
      if (entry.message["body"].value("action", "") == "1001") commands.push_back(entry.message);
    }
    return commands;
  }
};

// Newest first; an "owner" naming someone else is not read.
TEST_F(FriendRequestTest, ListsTheRequestsTheLoggedInUserReceived) {
  logIn();
  const auto mine = requestList("pmr2");
  ASSERT_EQ(mine.state(), 200) << mine.reply.dump();
  // Naming pmr2 as owner still lists the demo parent's own three requests, newest first. Only the
  // oldest, from pmr10, has been accepted.
  EXPECT_EQ(column(mine, "easemob_username"), (std::vector<std::string>{"pmr6", "pmr11", "pmr10"}));
  EXPECT_EQ(column(mine, "flag"), (std::vector<std::string>{"0", "0", "1"}));
  EXPECT_EQ(column(mine, "remark"), (std::vector<std::string>{"我是朵朵爸爸，一起交流孩子的事吧", "", "我是果果妈妈"}));
  EXPECT_EQ(column(mine, "nickname"), (std::vector<std::string>{"朵朵爸爸", "糖糖爸爸", "果果妈妈"}));
  EXPECT_EQ(column(mine, "id"), (std::vector<std::string>{"6", "11", "10"}));

  logIn(kTeacherPhone);
  // The teacher naming the demo parent as owner sees no requests at all.
  EXPECT_EQ(column(requestList("pmr5"), "easemob_username"), std::vector<std::string>{});
}

TEST_F(FriendRequestTest, FindsOnlyAWholeNumberAndSaysHowTheTwoStand) {
  logIn();
  const struct {
    std::string phone;
    int state;
    std::string status;
  } cases[] = {
      {"13800000002", 200, "1"},                                             // a friend
      {"13800000006", 200, "2"},                                             // asked the user first
      {"13800000013", 200, "0"},                                             // a stranger
      {"1380000000", 400, ""},                                               // a partial number finds no one
      {"138", 400, ""},          {"", 400, ""}, {"1380000000%25", 400, ""},  // no pattern either
      {"13800000001", 400, ""},                                              // oneself
      {"13900000000", 404, ""},                                              // no such user
  };
  for (const auto& sample : cases) {
    const auto answer = search(sample.phone);
    EXPECT_EQ(answer.state(), sample.state) << sample.phone << answer.reply.dump();
    // Only a 200 answer has a row, whose status and account are checked.
    if (sample.state != 200) continue;
    EXPECT_EQ(column(answer, "status"), std::vector<std::string>{sample.status}) << sample.phone;
    EXPECT_EQ(column(answer, "account"), std::vector<std::string>{sample.phone});
  }
  EXPECT_EQ(postSessionRequest().state(), 200);  // refusals end no login
}

TEST_F(FriendRequestTest, ARequestReachesTheOtherAndAcceptingMakesBothFriends) {
  logIn(kAskingPhone);
  const auto sent = request("pmr14", "我是圆圆妈妈");
  ASSERT_EQ(sent.state(), 200) << sent.reply.dump();

  const auto asked = logIn(kAskedPhone);
  // The asked user's mailbox holds one command naming the requester, their account id and the
  // remark.
  const auto commands = requestCommandsFor(asked);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0]["ext"].value("req_username", ""), "pmr13");
  EXPECT_EQ(commands[0]["ext"].value("req_acc_id", ""), "13");
  EXPECT_EQ(commands[0]["ext"].value("remark", ""), "我是圆圆妈妈");
  // The list now shows pmr14's own requests even though it names pmr5: one request, still pending.
  EXPECT_EQ(column(requestList(), "flag"), std::vector<std::string>{"0"});

  ASSERT_EQ(friendCall("accept", {{"owner", "pmr14"}, {"friend", "pmr13"}}).state(), 200);
  EXPECT_EQ(column(requestList(), "flag"), std::vector<std::string>{"1"});
  EXPECT_EQ(friendNames(), std::vector<std::string>{"pmr13"});
  EXPECT_EQ(friendCall("accept", {{"owner", "pmr14"}, {"friend", "pmr13"}}).state(), 404);  // once only

  logIn(kAskingPhone);
  EXPECT_EQ(friendNames(), std::vector<std::string>{"pmr14"});
  // A request to someone who is already a friend is answered with state 1201.
  EXPECT_EQ(request("pmr14", "").state(), 1201);
}

TEST_F(FriendRequestTest, AcceptsOnlyARequestToTheLoggedInUser) {
  logIn(kTeacherPhone);
  // The demo parent's request from pmr6: the teacher naming her as owner changes nothing.
  EXPECT_EQ(friendCall("accept", {{"owner", "pmr5"}, {"friend", "pmr6"}}).state(), 404);
  EXPECT_EQ(friendCall("accept", {{"owner", "pmr2"}, {"friend", "nobody"}}).state(), 404);

  logIn();
  EXPECT_EQ(column(requestList(), "flag"), (std::vector<std::string>{"0", "0", "1"}));
}

TEST_F(FriendRequestTest, ARequestToOneWhoAskedFirstMakesFriendsAtOnce) {
  logIn(kFirstPhone);
  ASSERT_EQ(request("pmr17", "").state(), 200);
  logIn(kSecondPhone);
  // Asking someone who already asked answers 1202 and makes the two friends with no accept.
  EXPECT_EQ(request("pmr12", "").state(), 1202);
  EXPECT_EQ(friendNames(), std::vector<std::string>{"pmr12"});
}

TEST_F(FriendRequestTest, RefusesUnknownUsersOneselfAndOverlongRemarks) {
  logIn();
  EXPECT_EQ(request("nobody", "").state(), 404);
  EXPECT_EQ(request("pmr5", "").state(), 400);
  // A remark of 153 bytes is too long.
  EXPECT_EQ(request("pmr13", std::string(51 * 3, 'a')).state(), 400);
  // pmr2 is already the demo parent's friend.
  EXPECT_EQ(request("pmr2", "").state(), 1201);
  // No refused request added to the demo parent's three.
  EXPECT_EQ(requestList().reply["data"].size(), 3u);
}

TEST_F(FriendRequestTest, InvitationCarriesTheTextAndTheDownloadAddress) {
  logIn();
  const auto answer = post("/share/invit", kit::Value::object());
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const auto& content = answer.reply["data"];
  EXPECT_FALSE(content.value("content", "").empty());
  EXPECT_NE(content.value("url", "").find("/Html5/Mobilev4/download"), std::string::npos);
  // The share URL and the download URL are the same.
  EXPECT_EQ(content.value("share_url", ""), content.value("url", ""));
}

}  // namespace
}  // namespace client_test
