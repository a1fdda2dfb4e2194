/*
 * Exercises the own profile, the child profile and the attendance-card endpoints, each under an
 * account chosen so that its changes do not disturb other expectations. ownForm turns a profile
 * reply into an edit form; ProfileTest adds userInfo, and CardTest builds on it with card listing,
 * adding and deleting. Refusal tests compare whole replies before and after to show that a refused
 * form stored nothing, and the card tests delete what they add so each count returns to where it
 * started.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"
#include "tests/server/client/ObjectUpload.h"

namespace client_test {
namespace {

// Accounts no other test reads, so their profiles may change.
constexpr const char* kGrandmotherPhone = "13800000016";
constexpr const char* kNewParentPhone = "13800000017";

// Copies the eight editable fields, with missing ones as empty strings, and blanks headerpic,
// which the editor takes as keeping the current avatar.
kit::Value ownForm(const kit::Value& profile) {
  kit::Value form = kit::Value::object();
  for (const char* key :
       {"nickname", "realname", "sex", "birthday", "contact_address", "shipping_address", "tel", "sms_tel"}) {
    form[key] = profile.value(key, "");
  }
  form["headerpic"] = "";
  return form;
}

class ProfileTest : public ClientTest {
 protected:
  // Returns only the data object of the reply, expecting 200.
  kit::Value userInfo() {
    const auto answer = post("/User/userinfo", kit::Value::object());
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply["data"];
  }
};

TEST_F(ProfileTest, TheOwnProfileCarriesTheFormFieldsButNeverTheMessagingPassword) {
  const auto login = logIn();
  const auto profile = userInfo();
  EXPECT_EQ(profile.value("id", ""), login.value("id", ""));
  EXPECT_EQ(profile.value("nickname", ""), "乐乐妈妈");
  EXPECT_EQ(profile.value("sms_tel", ""), "13800000001");
  EXPECT_TRUE(profile["card_no"].is_array());
  // The login reply carries a messaging password, but the profile reply must not.
  EXPECT_FALSE(profile.contains("easemob_password"));
}

TEST_F(ProfileTest, TheProfileEditorSavesOnlySoundFormsAndKeepsTheAvatarWhenNoneIsSent) {
  logIn(kGrandmotherPhone);
  const auto before = userInfo();
  struct Case {
    const char* key;
    std::string value;
    const char* message;
  };
  // Each case breaks one field of an otherwise valid form: a blank or 13-character nickname, an
  // empty name or sex, a day that does not exist, a birthday in the future, a ten-digit or
  // non-digit phone, or an avatar key that is refused.
  const Case refused[] = {
      {"nickname", "   ", "请输入昵称"},
      {"nickname", "一二三四五六七八九十一二三", "昵称输入字数过长"},
      {"realname", "", "请输入姓名"},
      {"sex", "", "请选择性别"},
      {"birthday", "2020-02-30", "生日格式错误"},
      {"birthday", "2999-01-01", "生日不能晚于今天"},
      {"tel", "1380000000", "请输入正确的手机号码"},
      {"sms_tel", "1380000000a", "请输入正确的手机号码"},
      {"headerpic", "p-account/missing.jpg", "头像不存在，请重新上传"},
      {"headerpic", "kid/elsewhere.jpg", "头像不存在，请重新上传"},
  };
  for (const auto& one : refused) {
    SCOPED_TRACE(std::string(one.key) + "=" + one.value);
    auto form = ownForm(before);
    form[one.key] = one.value;
    const auto answer = post("/User/UpdateUser", form);
    EXPECT_EQ(answer.state(), 400);
    EXPECT_EQ(answer.reply.value("msg", ""), one.message);
  }
  // Equality of the whole profile shows that none of the refused forms changed anything.
  EXPECT_EQ(userInfo(), before);

  auto form = ownForm(before);
  // Twelve characters pass where thirteen were refused; an empty sms_tel is allowed, and the blank
  // headerpic keeps the old avatar.
  form["nickname"] = "一二三四五六七八九十一二";
  form["contact_address"] = "北京市 北京市 朝阳区";
  form["sms_tel"] = "";
  const auto saved = post("/User/UpdateUser", form);
  ASSERT_EQ(saved.state(), 200) << saved.reply.dump();
  EXPECT_EQ(saved.reply["data"].value("nickname", ""), "一二三四五六七八九十一二");
  EXPECT_EQ(saved.reply["data"].value("headerpic", ""), before.value("headerpic", ""));
  EXPECT_FALSE(saved.reply["data"].contains("easemob_password"));
  EXPECT_EQ(userInfo(), saved.reply["data"]);

  // An avatar is accepted once an object exists under the login's own upload key, unlike the two
  // refused keys above.
  const std::string avatar = ownUploadKey("p-account", "new.jpg");
  uploadObject(service(), avatar);
  form["headerpic"] = avatar;
  EXPECT_EQ(post("/User/UpdateUser", form).reply["data"].value("headerpic", ""), avatar);
}

TEST_F(ProfileTest, TheChildProfileCountsKinAndTakesOnlyTheCallersOwnChild) {
  logIn();
  const auto own = post("/User/kidinfo", kit::Value::object());
  ASSERT_EQ(own.state(), 200);
  EXPECT_EQ(own.reply["data"].value("name", ""), "刘乐乐");
  EXPECT_EQ(own.reply["data"].value("relation", ""), "妈妈");
  // parents and friends come back as strings; the demo child counts two parents.
  EXPECT_EQ(own.reply["data"].value("parents", ""), "2");
  EXPECT_EQ(own.reply["data"].value("friends", ""), "1");
  EXPECT_EQ(own.reply["data"].value("class_name", ""), "小一班");
  EXPECT_EQ(own.reply["data"].value("kindergarten", ""), "芽芽屋幼儿园");

  // The new parent's child has no relation set yet and counts only this one parent.
  logIn(kNewParentPhone);
  const auto kid = post("/User/kidinfo", kit::Value::object());
  ASSERT_EQ(kid.state(), 200);
  EXPECT_EQ(kid.reply["data"].value("relation", ""), "");
  EXPECT_EQ(kid.reply["data"].value("parents", ""), "1");

  const kit::Value future = {{"headerpic", ""}, {"sex", "1"}, {"birthday", "2999-01-01"}, {"relation", "爸爸"}};
  EXPECT_EQ(post("/User/updateKid", future).reply.value("msg", ""), "生日不能晚于今天");
  const kit::Value stranger = {{"headerpic", ""}, {"sex", "1"}, {"birthday", "2020-03-15"}, {"relation", "路人"}};
  EXPECT_EQ(post("/User/updateKid", stranger).reply.value("msg", ""), "请选择与孩子的关系");
  // Both refusals leave the child profile exactly as it was read before.
  EXPECT_EQ(post("/User/kidinfo", kit::Value::object()).reply["data"], kid.reply["data"]);

  const kit::Value change = {{"headerpic", ""}, {"sex", "2"}, {"birthday", "2020-04-01"}, {"relation", "外婆"}};
  const auto saved = post("/User/updateKid", change);
  ASSERT_EQ(saved.state(), 200) << saved.reply.dump();
  EXPECT_EQ(saved.reply["data"].value("relation", ""), "外婆");
  EXPECT_EQ(saved.reply["data"].value("birthday", ""), "2020-04-01");
  // A blank headerpic keeps the child's seeded avatar.
  EXPECT_EQ(saved.reply["data"].value("headerpic", ""), "seed/avatar/k2.jpg");

  // The teacher and the second parent both get 404 for the same form the new parent just saved.
  for (const char* phone : {kTeacherPhone, kSecondParentPhone}) {
    SCOPED_TRACE(phone);
    logIn(phone);
    EXPECT_EQ(post("/User/updateKid", change).state(), 404);
  }
}

class CardTest : public ProfileTest {
 protected:
  // Cards are read from the own profile's card_no array.
  kit::Value cards() { return userInfo()["card_no"]; }
  // An empty parent_id adds the card to the caller; the reply's data holds the new card's id,
  // which delCard takes.
  Answer addCard(const std::string& no, const std::string& parentId = "") {
    return post("/user/addCard", {{"card_no", no}, {"parent_id", parentId}});
  }
  Answer delCard(const std::string& id) { return post("/user/delCard", {{"card_id", id}}); }
};

TEST_F(CardTest, AtMostFiveCardsEachNumberBoundToOneAccount) {
  logIn();
  ASSERT_EQ(cards().size(), 3u);
  // A number already bound to the caller or to the co-parent is refused alike, and "12ab" fails
  // the number format.
  EXPECT_EQ(addCard("20150001").reply.value("msg", ""), "该考勤卡已被绑定");
  EXPECT_EQ(addCard("20150004").reply.value("msg", ""), "该考勤卡已被绑定");  // the co-parent's
  EXPECT_EQ(addCard("12ab").reply.value("msg", ""), "请输入正确的考勤卡号");
  const auto fourth = addCard("30000001");
  const auto fifth = addCard("30000002");
  ASSERT_EQ(fifth.state(), 200);
  EXPECT_EQ(cards().size(), 5u);
  EXPECT_EQ(cards().back().value("no", ""), "30000002");
  // The sixth card is refused; deleting the two added cards brings the list back to the seeded
  // three.
  EXPECT_EQ(addCard("30000003").reply.value("msg", ""), "最多只能添加5张考勤卡");
  for (const auto& added : {fourth, fifth}) EXPECT_EQ(delCard(added.reply.value("data", "")).state(), 200);
  EXPECT_EQ(cards().size(), 3u);
}

TEST_F(CardTest, ParentsOfOneChildSeeAndChangeEachOthersCardsAndNobodyElses) {
  logIn();
  // Parent 15 shares the demo parent's child, so its detail and cards are open to the demo parent.
  const auto detail = post("/user/parentDetail", {{"parent_id", "15"}});
  ASSERT_EQ(detail.state(), 200) << detail.reply.dump();
  EXPECT_EQ(detail.reply["data"].value("name", ""), "刘伟");
  EXPECT_EQ(detail.reply["data"].value("relationship", ""), "爸爸");
  EXPECT_EQ(detail.reply["data"]["card_no"].size(), 1u);
  // Every other id, unknown or non-numeric, answers 404 for both the detail and adding a card.
  for (const char* stranger : {"6", "2", "16", "999", "abc"}) {
    SCOPED_TRACE(stranger);
    EXPECT_EQ(post("/user/parentDetail", {{"parent_id", stranger}}).state(), 404);
    EXPECT_EQ(addCard("40000001", stranger).state(), 404);
  }
  const auto added = addCard("40000002", "15");
  ASSERT_EQ(added.state(), 200);
  EXPECT_EQ(post("/user/parentDetail", {{"parent_id", "15"}}).reply["data"]["card_no"].size(), 2u);
  const std::string ownCard = cards().front().value("id", "");

  // This account can neither delete these cards nor see parent 5's detail.
  logIn("13800000006");
  EXPECT_EQ(delCard(ownCard).state(), 404);
  EXPECT_EQ(delCard(added.reply.value("data", "")).state(), 404);
  EXPECT_EQ(post("/user/parentDetail", {{"parent_id", "5"}}).state(), 404);

  // The second parent can delete the card that was added under it, and parent 5's detail still
  // lists three cards.
  logIn(kSecondParentPhone);
  EXPECT_EQ(delCard(added.reply.value("data", "")).state(), 200);
  EXPECT_EQ(post("/user/parentDetail", {{"parent_id", "5"}}).reply["data"]["card_no"].size(), 3u);
}

}  // namespace
}  // namespace client_test
