/*
 * Tests the group chat routes through the client's own request path, signed in as demo accounts.
 * The cases cover listing the caller's groups, renaming oneself and leaving a group, with the
 * refusals around each. members and memberNamed read a group's member rows by their user name
 * field. commandsFor signs in to the service's relay as a user to read the command messages
 * waiting for it. Cases that check notifications sign in the recipient first and keep its user
 * data, then sign in as the member who acts, since each logIn switches the current user.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/relay/Relay.h"
#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

constexpr const char* kGroup = "1000000001";       // the demo parent's class group, owned by the teacher pmr2
constexpr const char* kOtherGroup = "1000000002";  // a group the demo parent is not in

class ChatgroupTest : public ClientTest {
 protected:
  // Paths are appended as given, so a trailing "?" in a route name is part of the URL posted.
  Answer chatgroups(const std::string& path, const kit::Value& params) {
    return post(apiBaseUrl() + "/EaseMob/Chatgroups/" + path, params);
  }

  kit::Value members(const std::string& groupId) {
    const auto answer = chatgroups("getChatgroupsUsers?", {{"group_id", groupId}});
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    // A reply without data yields an empty array, so lookups then find no member instead of
    // failing.
    return answer.reply.value("data", kit::Value::array());
  }

  static const kit::Value* memberNamed(const kit::Value& rows, const std::string& userName) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const kit::Value& row) { return row.value("em_username", "") == userName; });
    // Returns a pointer into rows, valid only while rows lives; it is null when no row has that
    // user name.
    return found == rows.end() ? nullptr : &*found;
  }

  // The commands waiting in the user's relay mailbox. Only called where one is expected: an empty
  // mailbox holds the poll for the relay's poll time.
  static std::vector<kit::Value> commandsFor(const kit::Value& user) {
    auto& relay = service().relay();
    const auto token =
        relay.login(relay.settings().appKey, user.value("easemob_username", ""), user.value("easemob_password", ""));
    EXPECT_TRUE(token);
    // Both returns come after a failure is recorded, so a failed relay login or poll gives an
    // empty list instead of ending the test.
    if (!token) return {};
    const auto page = relay.poll(*token, 0);
    relay.logout(*token);
    EXPECT_TRUE(page);
    std::vector<kit::Value> commands;
    if (!page) return commands;
    for (const auto& entry : page->entries) {
      // Only messages whose body carries a non-empty action count as commands; ordinary messages
      // are skipped.
      if (entry.message["body"].value("action", "") != "") commands.push_back(entry.message);
    }
    return commands;
  }
};

TEST_F(ChatgroupTest, ListsOnlyTheCallersGroups) {
  logIn();
  // A "username" naming someone else is not read.
  const auto answer = chatgroups("getJoinedChatgroups", {{"username", "pmr1"}});
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const auto& groups = answer.reply["data"];
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].value("groupid", ""), kGroup);
  EXPECT_EQ(groups[0].value("groupname", ""), "小一班家长群");
  EXPECT_FALSE(groups[0].value("desc", "").empty());
  EXPECT_FALSE(groups[0].value("pic", "").empty());

  logIn("13800000003");  // the principal sits in both groups
  EXPECT_EQ(chatgroups("getJoinedChatgroups", {{"username", "pmr1"}}).reply["data"].size(), 2u);
}

TEST_F(ChatgroupTest, AMemberRenamesItselfAndTheOthersAreTold) {
  const auto teacher = logIn(kTeacherPhone);
  logIn();
  const auto answer =
      chatgroups("editNickname", {{"group_id", kGroup}, {"username", "pmr5"}, {"nickname", "乐乐的妈妈"}});
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const auto rows = members(kGroup);
  ASSERT_NE(memberNamed(rows, "pmr5"), nullptr);
  // The field is spelled my_group_nickename, as the replies spell it.
  EXPECT_EQ(memberNamed(rows, "pmr5")->value("my_group_nickename", ""), "乐乐的妈妈");

  const auto commands = commandsFor(teacher);
  const auto renamed = std::find_if(commands.begin(), commands.end(), [](const kit::Value& command) {
    // Action 10002 together with the renamed member's user name in ext picks out the rename notice
    // among any other commands.
    return command["body"].value("action", "") == "10002" && command["ext"].value("easemob_username", "") == "pmr5";
  });
  ASSERT_NE(renamed, commands.end());
  // From the service's own channel, which the application's sender check accepts.
  EXPECT_EQ(renamed->value("from", ""), "admin");
  const auto& ext = (*renamed)["ext"];
  EXPECT_EQ(ext.value("group_id", ""), kGroup);
  EXPECT_EQ(ext.value("my_group_nickename", ""), "乐乐的妈妈");
  EXPECT_EQ(ext.value("nickname", ""), "乐乐妈妈");
  EXPECT_EQ(ext.value("account_id", ""), "5");
  EXPECT_EQ(ext.value("account_type", ""), "0");
  EXPECT_EQ(ext.value("categ", ""), "member");
}

TEST_F(ChatgroupTest, ABlankNicknameIsRefusedAndBlanksAroundOneAreNotKept) {
  logIn();
  const auto nickname = [&] {
    const auto rows = members(kGroup);
    const auto* me = memberNamed(rows, "pmr5");
    return me ? me->value("my_group_nickename", "") : std::string("(not a member)");
  };
  const auto before = nickname();
  // The blanks include the ideographic space U+3000 and mixed whitespace, so trimming must cover
  // more than ASCII spaces.
  for (const std::string blank : {"", " ", "   ", "\u3000", " \n\t "}) {
    SCOPED_TRACE(blank);
    const auto answer = chatgroups("editNickname", {{"group_id", kGroup}, {"username", "pmr5"}, {"nickname", blank}});
    EXPECT_EQ(answer.state(), 400);
    EXPECT_EQ(answer.reply.value("msg", ""), "群昵称不能为空");
    EXPECT_EQ(nickname(), before);
  }
  const auto padded =
      chatgroups("editNickname", {{"group_id", kGroup}, {"username", "pmr5"}, {"nickname", "  乐乐妈妈 \n"}});
  ASSERT_EQ(padded.state(), 200) << padded.reply.dump();
  // Whitespace at both ends, including the newline, is stripped before the nickname is stored.
  EXPECT_EQ(nickname(), "乐乐妈妈");
}

TEST_F(ChatgroupTest, NobodyRenamesOrRemovesAnotherMember) {
  logIn();
  const struct {
    const char* path;
    const char* groupId;
    const char* userName;
    int state;
  } cases[] = {
      {"editNickname", kGroup, "pmr6", 400},                  // another member's name
      {"delUsersFromChatgroups?", kGroup, "pmr6", 400},       // removing another member
      {"editNickname", kOtherGroup, "pmr5", 404},             // a group the caller is not in
      {"delUsersFromChatgroups?", kOtherGroup, "pmr5", 404},  // the same for leaving
  };
  for (const auto& sample : cases) {
    const auto answer =
        chatgroups(sample.path, {{"group_id", sample.groupId}, {"username", sample.userName}, {"nickname", "改名"}});
    EXPECT_EQ(answer.state(), sample.state) << sample.path << " " << sample.groupId << " " << sample.userName;
  }
  const auto rows = members(kGroup);
  ASSERT_NE(memberNamed(rows, "pmr6"), nullptr);
  EXPECT_EQ(memberNamed(rows, "pmr6")->value("my_group_nickename", ""), "赵朵朵家长");
  EXPECT_NE(memberNamed(rows, "pmr5")->value("my_group_nickename", ""), "改名");

  // The principal sits in the other group, so its member rows can be read to confirm nothing
  // changed there either.
  logIn("13800000003");
  const auto other = members(kOtherGroup);
  EXPECT_NE(memberNamed(other, "pmr1")->value("my_group_nickename", ""), "改名");
}

TEST_F(ChatgroupTest, TheOwnerCannotLeave) {
  logIn(kTeacherPhone);
  const auto answer = chatgroups("delUsersFromChatgroups?", {{"group_id", kGroup}, {"username", "pmr2"}});
  EXPECT_EQ(answer.state(), 400);
  EXPECT_EQ(answer.reply.value("msg", ""), "群主不能退出群组");
  EXPECT_NE(memberNamed(members(kGroup), "pmr2"), nullptr);
}

TEST_F(ChatgroupTest, AMemberLeavesAndTheRelayAndTheOthersFollow) {
  const auto teacher = logIn(kTeacherPhone);
  const auto leaver = logIn("13800000007");
  const auto answer = chatgroups("delUsersFromChatgroups?", {{"group_id", kGroup}, {"username", "pmr7"}});
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();

  EXPECT_TRUE(chatgroups("getJoinedChatgroups", {{"username", "pmr7"}}).reply["data"].empty());
  // The leaver is still the one signed in, and it can no longer read the group's members, so the
  // route answers 404.
  EXPECT_EQ(chatgroups("getChatgroupsUsers?", {{"group_id", kGroup}}).state(), 404);

  auto& relay = service().relay();
  const auto token = relay.login(relay.settings().appKey, "pmr7", leaver.value("easemob_password", ""));
  ASSERT_TRUE(token);
  const auto groups = relay.groups(*token);
  ASSERT_TRUE(groups);
  EXPECT_TRUE(groups->empty());
  // The relay refuses a group message from the former member.
  EXPECT_FALSE(relay.send(
      *token,
      {{"id", "m-after-leaving"}, {"to", kGroup}, {"chat_type", 1}, {"body", {{"type", 1}, {"text", "还在吗"}}}}));
  relay.logout(*token);

  const auto commands = commandsFor(teacher);
  EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const kit::Value& command) {
    // Action 10003 from admin, naming the group and the leaver, is the notice the remaining
    // members receive.
    return command["body"].value("action", "") == "10003" && command["ext"].value("group_id", "") == kGroup &&
           command["ext"].value("usernames", "") == "pmr7" && command.value("from", "") == "admin";
  }));

  // The leaver can no longer list the members, so the teacher signs in again to read them.
  logIn(kTeacherPhone);
  EXPECT_EQ(memberNamed(members(kGroup), "pmr7"), nullptr);
}

}  // namespace
}  // namespace client_test
