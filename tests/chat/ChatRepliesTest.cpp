/*
 * Checks that ChatApi's readers (friendRequests, foundUsers and family) turn loosely typed server
 * replies into records. Numbers sent as text, missing fields, null and the text "null" become the
 * text or number the record expects, or an empty default. A row that is no dictionary still gives
 * one record with every field empty. A "data" that is not an array gives no records.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/ChatApi.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

// The found users are cached as users, so the readers run with the store open.
using ChatRepliesTest = ChatRecordsTest;

// The readers take rows as the server sends them: numbers as text or numbers, missing, null and
// "null" fields, rows that are no dictionaries, and "data" that is no array.
TEST_F(ChatRepliesTest, RequestRowsReadTheirFlagAndTextsWhateverTheirShape) {
  // One row shape, with the fields friendRequests should read back from it.
  struct Case {
    const char* name;
    kit::Value row;
    std::string easeName;
    std::string remark;
    int flag;
  };
  const Case cases[] = {
      {"numbers", {{"easemob_username", "pmr2"}, {"remark", "我是小明妈妈"}, {"flag", 1}}, "pmr2", "我是小明妈妈", 1},
      {"flag as text", {{"easemob_username", "pmr3"}, {"flag", "2"}}, "pmr3", "", 2},
      {"null texts", {{"easemob_username", nullptr}, {"remark", "null"}, {"flag", nullptr}}, "", "", 0},
      {"a flag that is no number", {{"flag", "yes"}}, "", "", 0},
      {"not a dictionary", "pmr4", "", "", 0},
  };
  // Each case wraps its single row in a state-200 reply, so the reader must return exactly one
  // request, e.g. "flag as text" yields the flag 2.
  for (const auto& each : cases) {
    const auto requests = ChatApi::friendRequests({{"state", 200}, {"data", kit::Value::array({each.row})}});
    ASSERT_EQ(requests.size(), 1u) << each.name;
    EXPECT_EQ(requests[0].easemob_username, each.easeName) << each.name;
    EXPECT_EQ(requests[0].remark, each.remark) << each.name;
    EXPECT_EQ(requests[0].flag, each.flag) << each.name;
    EXPECT_EQ(requests[0].row, each.row) << each.name << ": an accept stores the row as it came";
  }
}

TEST_F(ChatRepliesTest, FoundUsersAndFamilyReadMissingFieldsAsEmpty) {
  // The third entry, 7, is no dictionary, yet both readers still return a record for it, with
  // empty fields.
  const kit::Value reply = {{"state", 200},
                            {"data",
                             {{{"easemob_username", "pmr2"}, {"nickname", "小明妈妈"}, {"sex", 2}, {"status", "1"}},
                              {{"id", 9}, {"name", "null"}, {"headerpic", nullptr}},
                              7}}};
  const auto users = ChatApi::foundUsers(reply);
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[0].easemob_username, "pmr2");
  // sex arrives as the number 2 and is read as the text "2"; the second row's missing status reads
  // as 0.
  EXPECT_EQ(users[0].sex, "2");
  EXPECT_TRUE(users[0].isFriend());
  EXPECT_EQ(users[1].status, 0);
  EXPECT_EQ(users[2].nickname, "");

  const auto family = ChatApi::family(reply);
  ASSERT_EQ(family.size(), 3u);
  EXPECT_EQ(family[0].nickname, "小明妈妈");
  // The number 9 reads back as the text "9"; the text "null" and a null value both read as empty.
  EXPECT_EQ(family[1].id, "9");
  EXPECT_EQ(family[1].name, "");
  EXPECT_EQ(family[1].headerpic, "");
  EXPECT_EQ(family[2].easemob_username, "");
}

TEST_F(ChatRepliesTest, DataThatIsNoArrayReadsAsNoRows) {
  // A null reply, an object under "data", and the text "[]" all give empty lists: text that looks
  // like an array is not parsed.
  for (const kit::Value& reply : {kit::Value(nullptr), kit::Value{{"state", 200}, {"data", {{"id", 1}}}},
                                  kit::Value{{"state", 200}, {"data", "[]"}}}) {
    EXPECT_TRUE(ChatApi::friendRequests(reply).empty()) << reply.dump();
    EXPECT_TRUE(ChatApi::foundUsers(reply).empty()) << reply.dump();
    EXPECT_TRUE(ChatApi::family(reply).empty()) << reply.dump();
  }
}

}  // namespace
}  // namespace chat_test
