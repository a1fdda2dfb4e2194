// Requests a signed-in user may send to harm others: numbers that do not fit, texts without end,
// lists without end, and a captured request pointed elsewhere.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/AbuseFixture.h"

namespace {

constexpr const char* kClassGroup = "1000000001";  // the parent's class group, owned by the teacher

std::string repeated(const std::string& character, std::size_t times) {
  std::string text;
  text.reserve(character.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += character;
  return text;
}

std::string jsonNames(const std::vector<std::string>& names) { return kit::Value(names).dump(); }

std::vector<std::string> column(const kit::Value& rows, const char* name) {
  std::vector<std::string> values;
  for (const auto& row : rows) values.push_back(row.value(name, ""));
  return values;
}

TEST_F(AbuseTest, EveryNumberIsReadThroughOneCheckAndPagingCannotOverflow) {
  const auto parent = login(kParent);
  struct PagedList {
    const char* path;
    Fields fields;
  };
  const std::vector<PagedList> lists = {
      {"/Mobilev4/course/worklist", {}}, {"/Mobilev4/notice/lists", {}},
      {"/Mobilev4/mailbox/lists", {}},   {"/Mobilev4/remind/lists", {}},
      {"/Mobilev4/Grow/album", {}},      {"/Mobilev4/sign/leave", {}},
      {"/Mobilev4/sign/instead", {}},    {"/Mobilev4/group/comment", {{"group_id", "16"}}},
  };
  // The largest number of a signed 64-bit integer once ended the service on the task list.
  const std::vector<std::string> refused = {
      "9223372036854775807",
      "9223372036854775808",
      "99999999999999999999",
      "-9223372036854775808",
      "1000001",
      "0",
      "-1",
      "+1",
      " 1",
      "1 ",
      "0x10",
      "1.0",
      "1e3",
      "\xEF\xBC\x91",  // a full-width one
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.path);
    for (const auto& page : refused) {
      SCOPED_TRACE(page);
      auto fields = list.fields;
      fields["page"] = page;
      const auto reply = postSigned(list.path, fields, parent);
      EXPECT_EQ(reply.value("state", 0), 400) << reply.dump();
      EXPECT_EQ(reply.value("msg", ""), "页码错误");
    }
    for (const char* page : {"1", "1000000"}) {
      auto fields = list.fields;
      fields["page"] = page;
      EXPECT_EQ(postSigned(list.path, fields, parent).value("state", 0), 200) << page;
    }
  }
  // Ids go through the same check: one beyond 64 bits names nothing rather than a wrapped id.
  for (const char* id : {"9223372036854775808", "18446744073709551617", "-9223372036854775808"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(postSigned("/Mobilev4/group/detail", {{"group_id", id}}, parent).value("state", 0), 400404);
  }
}

TEST_F(AbuseTest, EveryStoredTextHasItsFieldsLimit) {
  const auto parent = login(kParent);
  struct Case {
    const char* path;
    Fields fields;
    const char* textField;
    std::size_t limit;
    const char* message;
    bool keptAtLimit;  // false where a kept text would change what the fixture compares
  };
  const std::vector<Case> cases = {
      {"/Mobilev4/group/addComment",
       {{"group_id", "10"}, {"reply_to_account_id", "-1"}},
       "content",
       500,
       "评论内容不能超过500个字",
       true},
      {"/Mobilev4/Grow/addComment",
       {{"growup_id", "11"}, {"reply_account_id", "-1"}},
       "content",
       500,
       "评论内容不能超过500个字",
       true},
      {"/Mobilev4/Course/addwork",
       {{"homework_id", "10"}, {"res_type", "0"}},
       "hand_content",
       2000,
       "作业内容不能超过2000个字",
       true},
      {"/Mobilev4/remind/add", {{"remind_time", "08:05"}}, "content", 200, "提醒内容不能超过200个字", true},
      {"/EaseMob/Friend/addLabel", {{"friends", jsonNames({"pmr7"})}}, "label_name", 20, "分组名不能超过20个字", true},
      {"/EaseMob/Chatgroups/editNickname",
       {{"group_id", kClassGroup}, {"username", "pmr5"}},
       "nickname",
       20,
       "群昵称不能超过20个字",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto send = [&](const std::string& text) {
      auto fields = c.fields;
      fields[c.textField] = text;
      return postSigned(c.path, fields, parent);
    };
    // Counted in characters, as the screens count: a Chinese character is one, not three bytes.
    for (const auto& text : {repeated("字", c.limit + 1), repeated("a", 1024 * 1024)}) {
      const auto reply = send(text);
      EXPECT_EQ(reply.value("state", 0), 400) << text.size();
      EXPECT_EQ(reply.value("msg", ""), c.message) << text.size();
    }
    if (c.keptAtLimit) {
      EXPECT_EQ(send(repeated("字", c.limit)).value("state", 0), 200);
    }
  }
}

TEST_F(AbuseTest, ALabelsMemberListIsCappedAndNamesAFriendOnce) {
  const auto parent = login(kParent);
  const auto labels = [&] { return postSigned("/EaseMob/Friend/getLabelList", {}, parent)["data"]; };
  const auto before = labels();
  // Refused on its length, before a name is looked up.
  const auto flood =
      postSigned("/EaseMob/Friend/addLabel",
                 {{"label_name", "很多"}, {"friends", jsonNames(std::vector<std::string>(100'000, "pmr7"))}}, parent);
  EXPECT_EQ(flood.value("state", 0), 400);
  EXPECT_EQ(flood.value("msg", ""), "一次最多添加500位好友");
  EXPECT_EQ(labels(), before);

  const auto made =
      postSigned("/EaseMob/Friend/addLabel",
                 {{"label_name", "同学"}, {"friends", jsonNames({"pmr7", "pmr7", "pmr8", "pmr7"})}}, parent);
  ASSERT_EQ(made.value("state", 0), 200) << made.dump();
  const std::string id = made["data"].value("rsp_label_id", "");
  const auto members = postSigned("/EaseMob/Friend/getFriendListByLabel", {{"label_id", id}}, parent)["data"];
  EXPECT_EQ(column(members, "easemob_username"), (std::vector<std::string>{"pmr7", "pmr8"}));
}

// The sign covers the body alone, so a query travels unsigned: requests the application signs that
// way are accepted with any query, and a captured friend deletion cannot be pointed at another
// friend through its query, since the service acts on the body's and refuses a query naming another.
TEST_F(AbuseTest, AnUnsignedQueryCannotPointAFriendDeletionElsewhere) {
  const auto parent = login(kParent);
  const std::string ownId = parent.user.value("id", "");
  const auto friends = [&] {
    return column(postSigned("/EaseMob/Friend/list", {}, parent)["data"], "easemob_username");
  };
  const auto befriended = friends();
  ASSERT_TRUE(std::ranges::count(befriended, "pmr7") == 1 && std::ranges::count(befriended, "pmr8") == 1);
  const Fields deletingPmr7 = {{"owner", "pmr5"}, {"friend", "pmr7"}};
  const httplib::Params naming7 = {{"owner", "pmr5"}, {"friend", "pmr7"}};

  const struct {
    const char* name;
    const char* path;
    Fields signedFields;
    httplib::Params query;
    bool deviceOnly;             // signed without a token, as right after a login
    Fields changedAfterSigning;  // what a captured request's body was changed to
    int state;
    const char* msg;  // when the reply's own text matters
  } cases[] = {
      {"a lookup by an id in the query",
       "/EaseMob/Index/getEaseMobInfoById",
       {},
       {{"acc_id", ownId}, {"flag", "0"}},
       false,
       {},
       200,
       nullptr},
      {"the same signed by the device alone",
       "/EaseMob/Index/getEaseMobInfoById",
       {},
       {{"acc_id", ownId}, {"flag", "0"}},
       true,
       {},
       200,
       nullptr},
      {"another account's id",
       "/EaseMob/Index/getEaseMobInfoById",
       {},
       {{"acc_id", "2"}, {"flag", "0"}},
       false,
       {},
       400,
       "无权操作该账号"},
      {"a query naming another friend",
       "/EaseMob/Friend/delete",
       deletingPmr7,
       {{"owner", "pmr5"}, {"friend", "pmr8"}},
       false,
       {},
       400,
       "参数不一致: friend"},
      {"a query naming another owner",
       "/EaseMob/Friend/delete",
       deletingPmr7,
       {{"owner", "pmr1"}, {"friend", "pmr7"}},
       false,
       {},
       400,
       "参数不一致: owner"},
      {"a body changed after signing",
       "/EaseMob/Friend/delete",
       deletingPmr7,
       {{"owner", "pmr5"}, {"friend", "pmr8"}},
       false,
       {{"friend", "pmr8"}},
       401,
       "签名错误"},
      {"a friend named in the query alone",
       "/EaseMob/Friend/delete",
       {{"owner", "pmr5"}},
       naming7,
       false,
       {},
       400,
       "缺少参数: friend"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fields = signer().signOrdinary(c.signedFields, c.deviceOnly ? "" : parent.token, parent.device);
    for (const auto& [name, value] : c.changedAfterSigning) fields[name] = value;
    const auto reply = postForm(c.path, formBody(OrderedFields(fields.begin(), fields.end())), c.query);
    EXPECT_EQ(reply.value("state", 0), c.state) << reply.dump();
    if (c.msg) {
      EXPECT_EQ(reply.value("msg", ""), c.msg);
    }
    EXPECT_EQ(friends(), befriended);
  }

  // As the application sends it: the friend in the query and in the signed body.
  const auto deleted = postSigned("/EaseMob/Friend/delete", deletingPmr7, parent.token, parent.device, naming7);
  EXPECT_EQ(deleted.value("state", 0), 200) << deleted.dump();
  const auto left = friends();
  EXPECT_EQ(std::ranges::count(left, "pmr7"), 0);
  EXPECT_EQ(std::ranges::count(left, "pmr8"), 1);
  EXPECT_EQ(left.size(), befriended.size() - 1);
}

TEST_F(AbuseTest, OneAddressSharedByASchoolIsNotLockedForOneOfThem) {
  // The school's Wi-Fi: one address for every parent. One of them fails on many accounts
  // (more than a few hundred would be a school's worth), on devices of their own.
  constexpr const char* kSchoolWifi = "127.0.0.3";
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(loginFrom(kSchoolWifi, "139000000" + std::to_string(10 + i), "000000"), "账号或密码错误") << i;
  }
  EXPECT_EQ(loginFrom(kSchoolWifi, kParent, "123456"), "登录成功");

  // One device that fails on account after account is locked; the others on the address are not.
  const std::string guesser = newDevice();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(loginFrom(kSchoolWifi, "137000000" + std::to_string(10 + i), "000000", guesser), "账号或密码错误");
  }
  EXPECT_EQ(loginFrom(kSchoolWifi, kTeacher, "123456", guesser), "登录失败次数过多，请15分钟后再试");
  EXPECT_EQ(loginFrom(kSchoolWifi, kTeacher, "123456"), "登录成功");

  // Connections: a hundred held open from the address leave room for one more.
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 100; ++i) held.push_back(std::make_unique<RawConnection>(kSchoolWifi, port()));
  EXPECT_EQ(loginFrom(kSchoolWifi, kPrincipal, "123456"), "登录成功");
}

}  // namespace
