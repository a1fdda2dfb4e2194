/*
 * Exercises the friend-label requests under /EaseMob/Friend/: listing labels and their members,
 * making, renaming, filling, emptying and deleting a label, and the refusals of each. call builds
 * the whole URL from apiBaseUrl, and column pulls one field from every row of a reply's data, so a
 * check compares a whole list at once. Labels belong to the logged-in account whatever owner a
 * request names: labelList always names pmr2 and still gets the caller's labels. The refusal test
 * ends by checking that the labels and the session survived every refused call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

// The demo parent (pmr5) files pmr2 and pmr4 under "老师" (id 1) and pmr15 and pmr16 under "家人"
// (id 2); pmr7 to pmr10 are friends of hers without a label; pmr3 and pmr6 are not her friends.
class LabelTest : public ClientTest {
 protected:
  Answer call(const char* path, const kit::Value& params) {
    return post(apiBaseUrl() + "/EaseMob/Friend/" + path, params);
  }
  // Names pmr2 as owner on purpose; the tests expect the login's labels, not pmr2's.
  Answer labelList() { return call("getLabelList", {{"owner", "pmr2"}}); }
  Answer members(const std::string& labelId) {
    return call("getFriendListByLabel", {{"owner", "pmr5"}, {"label_id", labelId}});
  }

  static std::vector<std::string> column(const Answer& answer, const char* field) {
    std::vector<std::string> values;
    // A reply without data yields an empty list instead of failing, and a row missing the field
    // shows as "?" in the comparison.
    for (const auto& row : answer.reply.value("data", kit::Value::array())) values.push_back(row.value(field, "?"));
    return values;
  }
  // Serializes the names as a JSON array string, the form the friends parameter must take.
  static std::string jsonList(const std::vector<std::string>& names) { return kit::Value(names).dump(); }
};

TEST_F(LabelTest, ListsTheLoggedInUsersOwnLabelsWithTheirMembers) {
  logIn();
  const auto labels = labelList();  // naming another owner changes nothing
  ASSERT_EQ(labels.state(), 200);
  EXPECT_EQ(column(labels, "id"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(column(labels, "label_name"), (std::vector<std::string>{"老师", "家人"}));
  // sum is the member count of each label: two teachers and two family members.
  EXPECT_EQ(column(labels, "sum"), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(column(labels, "username"), (std::vector<std::string>{"pmr5", "pmr5"}));

  const auto teachers = members("1");
  ASSERT_EQ(teachers.state(), 200);
  EXPECT_EQ(column(teachers, "easemob_username"), (std::vector<std::string>{"pmr2", "pmr4"}));
  EXPECT_EQ(column(teachers, "label_id"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(column(teachers, "nickname"), (std::vector<std::string>{"李老师", "陈老师"}));

  // The address book learns each friend's label with the friend.
  const auto friends = post(apiBaseUrl() + "/EaseMob/Friend/list", kit::Value{{"owner", "pmr5"}});
  // One row per friend; unlabeled friends carry an empty label_id, pmr2 and pmr4 carry 1, and
  // pmr15 and pmr16 carry 2.
  EXPECT_EQ(column(friends, "label_id"), (std::vector<std::string>{"", "1", "1", "", "", "", "", "2", "2"}));

  logIn(kTeacherPhone);
  // A teacher has no labels, and the parent's label 1 is not hers, so listing its members is
  // refused.
  EXPECT_EQ(column(labelList(), "id"), std::vector<std::string>{});
  EXPECT_EQ(members("1").state(), 400);
}

TEST_F(LabelTest, ALabelIsMadeFilledRenamedEmptiedAndDeleted) {
  logIn();
  const auto made =
      call("addLabel", {{"owner", "pmr5"}, {"label_name", "同学家长"}, {"friends", jsonList({"pmr7", "pmr8"})}});
  ASSERT_EQ(made.state(), 200);
  // The new label's id comes back as rsp_label_id and is used by every later call.
  const std::string id = made.reply["data"].value("rsp_label_id", "");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(column(members(id), "easemob_username"), (std::vector<std::string>{"pmr7", "pmr8"}));

  EXPECT_EQ(call("editLabelName", {{"label_id", id}, {"label_name", "好友"}}).state(), 200);
  // pmr7 is already a member; adding it again beside pmr9 still succeeds, and removing pmr7
  // afterwards leaves pmr8 and pmr9.
  EXPECT_EQ(
      call("addFriend2Label", {{"owner", "pmr5"}, {"label_id", id}, {"friends", jsonList({"pmr9", "pmr7"})}}).state(),
      200);
  EXPECT_EQ(call("delFriend2Label", {{"owner", "pmr5"}, {"label_id", id}, {"friend", "pmr7"}}).state(), 200);
  EXPECT_EQ(column(members(id), "easemob_username"), (std::vector<std::string>{"pmr8", "pmr9"}));
  const auto renamed = labelList();
  EXPECT_EQ(column(renamed, "label_name"), (std::vector<std::string>{"老师", "家人", "好友"}));
  EXPECT_EQ(column(renamed, "sum"), (std::vector<std::string>{"2", "2", "2"}));

  EXPECT_EQ(call("delLabel", {{"label_id", id}}).state(), 200);
  EXPECT_EQ(column(labelList(), "id"), (std::vector<std::string>{"1", "2"}));
  // Members of a deleted label are refused the same way as a label that never existed.
  EXPECT_EQ(members(id).state(), 400);
  // Its members are free for another label.
  const auto again = call("addLabel", {{"label_name", "再来"}, {"friends", jsonList({"pmr8"})}});
  ASSERT_EQ(again.state(), 200);
  EXPECT_EQ(call("delLabel", {{"label_id", again.reply["data"].value("rsp_label_id", "")}}).state(), 200);
}

// Every refusal says why, keeps the login and changes nothing.
TEST_F(LabelTest, RefusesWhatIsNotTheOwnersAndChangesNothing) {
  logIn(kTeacherPhone);
  const struct {
    const char* path;
    kit::Value params;
    const char* message;
  } theTeachersTries[] = {
      {"delLabel", {{"label_id", "1"}}, "分组不存在"},
      {"editLabelName", {{"label_id", "1"}, {"label_name", "x"}}, "分组不存在"},
      {"addFriend2Label", {{"label_id", "1"}, {"friends", jsonList({"pmr1"})}}, "分组不存在"},
      {"delFriend2Label", {{"label_id", "1"}, {"friend", "pmr2"}}, "分组不存在"},
  };
  for (const auto& sample : theTeachersTries) {
    const auto answer = call(sample.path, sample.params);
    EXPECT_EQ(answer.state(), 400) << sample.path;
    EXPECT_EQ(answer.reply.value("msg", ""), sample.message) << sample.path;
  }

  logIn();
  const struct {
    const char* path;
    kit::Value params;
    const char* message;
  } cases[] = {
      {"addLabel", {{"label_name", "x"}, {"friends", "pmr7"}}, "好友列表格式不正确"},
      {"addLabel", {{"label_name", "x"}, {"friends", R"({"0": "pmr7"})"}}, "好友列表格式不正确"},
      {"addLabel", {{"label_name", "x"}, {"friends", R"(["pmr7", 8])"}}, "好友列表格式不正确"},
      {"addLabel", {{"label_name", "x"}, {"friends", "[]"}}, "还没有添加分组成员"},
      {"addLabel", {{"label_name", "x"}, {"friends", jsonList({"pmr7", "pmr3"})}}, "只能把自己的好友加入分组"},
      {"addLabel", {{"label_name", "x"}, {"friends", jsonList({"pmr7", "nobody"})}}, "只能把自己的好友加入分组"},
      {"addLabel", {{"label_name", "x"}, {"friends", jsonList({"pmr5"})}}, "只能把自己的好友加入分组"},
      {"addLabel", {{"label_name", "x"}, {"friends", jsonList({"pmr7", "pmr2"})}}, "好友已在其他分组中"},
      {"addLabel", {{"label_name", " 　"}, {"friends", jsonList({"pmr7"})}}, "分组名不能为空"},
      {"editLabelName", {{"label_id", "1"}, {"label_name", ""}}, "分组名不能为空"},
      {"editLabelName", {{"label_id", "99"}, {"label_name", "x"}}, "分组不存在"},
      {"editLabelName", {{"label_id", "1 or 1=1"}, {"label_name", "x"}}, "分组不存在"},
      {"addFriend2Label", {{"label_id", "1"}, {"friends", jsonList({"pmr15"})}}, "好友已在其他分组中"},
      {"addFriend2Label", {{"label_id", "1"}, {"friends", jsonList({"pmr6"})}}, "只能把自己的好友加入分组"},
      {"delFriend2Label", {{"label_id", "1"}, {"friend", "pmr15"}}, "该好友不在这个分组中"},
      {"delFriend2Label", {{"label_id", "1"}, {"friend", "nobody"}}, "该好友不在这个分组中"},
  };
  for (const auto& sample : cases) {
    const auto answer = call(sample.path, sample.params);
    EXPECT_EQ(answer.state(), 400) << sample.path << " " << sample.params.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), sample.message) << sample.path << " " << sample.params.dump();
  }
  // The seeded labels keep their names and two members each after all refusals.
  const auto labels = labelList();
  EXPECT_EQ(column(labels, "label_name"), (std::vector<std::string>{"老师", "家人"}));
  EXPECT_EQ(column(labels, "sum"), (std::vector<std::string>{"2", "2"}));
  // The login is still valid after the refusals.
  EXPECT_EQ(postSessionRequest().state(), 200);
}

}  // namespace
}  // namespace client_test
