/*
 * Exercises the growth-record requests of the client service through the ClientTest fixture: the
 * paged feed, a record's detail, a child's album, praises, comments, deletion, new records and
 * syncing to the class circle. GrowTest wraps each request in a helper that posts fixed parameter
 * names, so each test reads as calls followed by the ids, states and messages it expects. Each
 * test logs in as a demo account before posting. Logging in again switches the caller mid-test,
 * which is how a test checks what another role may see or change. Keys from uploaded() are built
 * from the logged-in account's own folder, so they must be made under the composer's login.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"
#include "tests/server/client/ObjectUpload.h"

namespace client_test {
namespace {

// Passed as album's account_id; the album test expects it to show the other class's child, whose
// album holds only record 9.
constexpr const char* kOtherClassParentId = "10";

class GrowTest : public ClientTest {
 protected:
  // The cursor goes out as "id": "0" asks for the first page, and the next page is asked for with
  // the last id of the previous one. The 200 check sits inside the helper so every page read is
  // checked, and callers get the whole reply to read both data and total.
  kit::Value feed(const std::string& cursor) {
    const auto answer = post("/Grow/lists", {{"id", cursor}});
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply;
  }

  Answer detail(const std::string& id) { return post("/grow/detail", {{"id", id}}); }

  // An empty accountId stands for the caller's own child, which is why a teacher with no child of
  // their own gets 404 for it.
  Answer album(const std::string& accountId, const std::string& page = "1") {
    return post("/Grow/album", {{"page", page}, {"account_id", accountId}});
  }

  // Without an addressee the helper sends "-1"; passing an account id, as the praise test does
  // with "5", makes the stored comment carry that account's name in reply_to_account_name.
  Answer comment(const std::string& recordId, const std::string& content, const std::string& addressee = "-1") {
    return post("/Grow/addComment", {{"growup_id", recordId}, {"content", content}, {"reply_account_id", addressee}});
  }

  // A key of the composer's folder, uploaded.
  std::string uploaded(const std::string& name) {
    // addGrow refuses keys that were never uploaded or that lie outside this folder, so the object
    // must exist before the key is used.
    const std::string key = ownUploadKey("grow-up", name);
    uploadObject(service(), key);
    return key;
  }

  Answer addGrow(const kit::Value& fields) {
    // Every call carries content, sync_class and res_type; a field of the same name in fields
    // replaces the default, so {"res_type", "1"} turns the request into a video record.
    kit::Value params = {{"content", ""}, {"sync_class", "0"}, {"res_type", "0"}};
    for (const auto& [name, value] : fields.items()) params[name] = value;
    return post("/Grow/addGrow", params);
  }
};

TEST_F(GrowTest, TheParentsFeedPagesItsChildsRecordsByIdCursor) {
  logIn();
  // The parent's child owns twelve records: ten come back newest id first, while 12, 9, 5 and 2
  // belong to other children, as the role test's feeds show.
  const auto first = feed("0");
  EXPECT_EQ(idsOf(first["data"]), (std::vector<std::string>{"16", "15", "14", "13", "11", "10", "8", "7", "6", "4"}));
  EXPECT_EQ(first.value("total", 0), 4);
  // Asking from "4", the last id of the first page, leaves only 3 and 1, and total drops to 0.
  const auto second = feed("4");
  EXPECT_EQ(idsOf(second["data"]), (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(second.value("total", -1), 0);

  const auto& rows = first["data"];
  EXPECT_EQ(rows[0].value("height", ""), "101");
  EXPECT_EQ(rows[0].value("weight", ""), "16.2");
  EXPECT_EQ(rows[1].value("type", ""), "1");  // the video
  EXPECT_EQ(rows[1]["piclist"][0].value("res", ""), "seed/video/v2.mp4");
  // Indexes follow the first page's order: rows[6] is record 8 with seven pictures, rows[8] record
  // 6 and rows[9] record 4.
  EXPECT_EQ(rows[6]["piclist"].size(), 7u);
  EXPECT_EQ(rows[8]["piclist"].size(), 3u);
  EXPECT_EQ(rows[9]["piclist"].size(), 1u);
  EXPECT_EQ(rows[1]["praise"].size(), 3u);
  EXPECT_EQ(rows[1]["comment"][0]["user"].value("nickname", ""), "李老师");
  EXPECT_EQ(rows[1]["comment"][0].value("growup_id", ""), "15");
  EXPECT_EQ(rows[8]["comment"][1].value("reply_to_account_name", ""), "李老师");
  EXPECT_EQ(rows[0]["user"].value("nickname", ""), "乐乐妈妈");
  EXPECT_EQ(second["data"][1].value("add_time", ""), "2016-05-09 08:30:00");
}

TEST_F(GrowTest, EachRoleReadsItsOwnChildrensRecords) {
  struct Case {
    std::string phone;
    std::vector<std::string> feed;  // the first page's ids
  };
  // The same-class parent sees only her child's 12 and 5, the class-two teacher only 9 and 2, the
  // class-one teacher every class-one record up to ten, and the principal every record, so 9
  // appears between 10 and 8.
  const std::vector<Case> feeds = {
      {kSameClassParentPhone, {"12", "5"}},
      {kClassTwoTeacherPhone, {"9", "2"}},
      {kClassOneTeacherPhone, {"16", "15", "14", "13", "12", "11", "10", "8", "7", "6"}},
      {kPrincipalPhone, {"16", "15", "14", "13", "12", "11", "10", "9", "8", "7"}},
  };
  for (const auto& c : feeds) {
    SCOPED_TRACE(c.phone);
    logIn(c.phone);
    EXPECT_EQ(idsOf(feed("0")["data"]), c.feed);
  }

  struct Read {
    std::string phone;
    std::string recordId;
    int state;
  };
  // 3 and 12 carry no media; 9 and 5 do, so they show in their children's albums.
  const std::vector<Read> reads = {
      {kParentPhone, "3", 200},           {kParentPhone, "12", 404},          {kParentPhone, "5", 200},
      {kOtherClassParentPhone, "3", 404}, {kOtherClassParentPhone, "9", 200}, {kClassTwoTeacherPhone, "12", 404},
      {kClassTwoTeacherPhone, "2", 200},  {kClassOneTeacherPhone, "2", 404},  {kPrincipalPhone, "2", 200},
      {kParentPhone, "999", 404},
  };
  // A record the caller may not read answers 404 rather than a permission error, exactly as an
  // unknown id such as 999 does.
  for (const auto& c : reads) {
    SCOPED_TRACE(c.phone + " record " + c.recordId);
    logIn(c.phone);
    EXPECT_EQ(detail(c.recordId).state(), c.state);
    // For each refused read, praising and commenting must answer 404 as well, so a hidden record
    // cannot be reached through them either.
    if (c.state != 200) {
      EXPECT_EQ(post("/grow/addPraise", {{"growup_id", c.recordId}}).state(), 404);
      EXPECT_EQ(comment(c.recordId, "看不到的记录").state(), 404);
    }
  }
}

TEST_F(GrowTest, TheAlbumShowsAChildsRecordsWithMediaInTheKindergarten) {
  logIn();
  const auto own = album("");
  ASSERT_EQ(own.state(), 200) << own.reply.dump();
  // Of the child's twelve records, 14, 10 and 3 are missing here because they carry no media; the
  // nine that remain fit on one page, so page 2 comes back empty.
  EXPECT_EQ(idsOf(own.reply["data"]), (std::vector<std::string>{"16", "15", "13", "11", "8", "7", "6", "4", "1"}));
  EXPECT_EQ(own.reply.value("total", 0), 1);
  EXPECT_EQ(own.reply["kid"].value("name", ""), "刘乐乐");
  EXPECT_EQ(album("", "2").reply["data"].size(), 0u);

  const auto other = album(kOtherClassParentId);
  ASSERT_EQ(other.state(), 200);
  EXPECT_EQ(other.reply["kid"].value("name", ""), "郑果果");
  EXPECT_EQ(idsOf(other.reply["data"]), (std::vector<std::string>{"9"}));
  // An account id that matches no one gives 404 rather than an empty album.
  EXPECT_EQ(album("999").state(), 404);

  const auto kid = post("/User/kidinfo", kit::Value::object());
  EXPECT_EQ(kid.state(), 200);
  EXPECT_EQ(kid.reply["data"].value("headerpic", ""), "seed/avatar/k1.jpg");

  logIn(kClassOneTeacherPhone);
  EXPECT_EQ(album("").state(), 404);  // a teacher has no child of their own
  EXPECT_EQ(post("/User/kidinfo", kit::Value::object()).state(), 404);
  // A class-one teacher may open the album of account 5, a parent in her class.
  EXPECT_EQ(album("5").state(), 200);
}

TEST_F(GrowTest, PraisesCountOnceAndOnlyAuthorsDelete) {
  logIn(kClassOneTeacherPhone);
  EXPECT_EQ(post("/grow/addPraise", {{"growup_id", "11"}}).state(), 200);
  // A second praise from the same account is refused with a message, and the praise list stays at
  // one entry.
  const auto again = post("/grow/addPraise", {{"growup_id", "11"}});
  EXPECT_EQ(again.state(), 400);
  EXPECT_EQ(again.reply.value("msg", ""), "已经赞过了");
  EXPECT_EQ(detail("11").reply["data"]["praise"].size(), 1u);

  // The reply names account 5, and the answer names that account's nickname back, the same one
  // that authors record 11 in the feed.
  const auto reply = comment("11", "书包很好看", "5");
  ASSERT_EQ(reply.state(), 200) << reply.reply.dump();
  EXPECT_EQ(reply.reply["data"].value("growup_id", ""), "11");
  EXPECT_EQ(reply.reply["data"].value("reply_to_account_name", ""), "乐乐妈妈");
  const std::string commentId = reply.reply["data"].value("id", "");
  // Content of only a space and a newline counts as empty and is refused.
  EXPECT_EQ(comment("11", " \n").state(), 400);
  // The teacher did not author record 11, so she may not delete it.
  const auto refused = post("/grow/delete", {{"growup_id", "11"}});
  EXPECT_EQ(refused.state(), 400);
  EXPECT_EQ(refused.reply.value("msg", ""), "只能删除自己发布的记录");

  logIn();
  // Back as the record's author, the parent still cannot delete the teacher's comment, and the
  // comment count stays at one.
  EXPECT_EQ(post("/Grow/delComment", {{"comment_id", commentId}}).state(), 400);
  EXPECT_EQ(detail("11").reply["data"]["comment"].size(), 1u);
  // Deleting the record makes its detail answer 404.
  EXPECT_EQ(post("/grow/delete", {{"growup_id", "11"}}).state(), 200);
  EXPECT_EQ(detail("11").state(), 404);

  logIn(kClassOneTeacherPhone);
  EXPECT_EQ(post("/Grow/delComment", {{"comment_id", commentId}}).state(), 404);  // went with its record
}

TEST_F(GrowTest, ANewRecordIsCheckedBeforeItIsStored) {
  logIn();
  const std::string photo = uploaded("1i0.jpg");
  const std::string video = uploaded("2i0.mp4");  // no still image
  struct Case {
    std::string name;
    kit::Value fields;
    std::string msg;
  };
  // 201 copies of a three-byte character; the limit counts characters, since 200 of them, 600
  // bytes, are accepted further down.
  std::string tooLong;
  for (int i = 0; i < 201; ++i) tooLong += "字";
  kit::Value tenPhotos = kit::Value::array();
  // Ten copies of one uploaded key, one over the nine-photo limit.
  for (int i = 0; i < 10; ++i) tenPhotos.push_back(photo);
  // The ranges are checked at both ends: height 49.9 and 191 fail while 50 passes, weight 4 and
  // 90.5 fail while 90 passes, and text after a number such as a unit makes it invalid. reslist
  // must be a JSON array of keys the caller uploaded into her own grow-up folder.
  const std::vector<Case> cases = {
      {"empty", kit::Value::object(), "请输入文字或者选择图片"},
      {"blank", {{"content", " \n "}}, "请输入文字或者选择图片"},
      {"201 characters", {{"content", tooLong}}, "内容超过限定字数"},
      {"height below", {{"content", "长高了"}, {"height", "49.9"}}, "请输入正确的身高数据"},
      {"height above", {{"content", "长高了"}, {"height", "191"}}, "请输入正确的身高数据"},
      {"height with a unit", {{"content", "长高了"}, {"height", "1米"}}, "请输入正确的身高数据"},
      {"weight below", {{"content", "长胖了"}, {"weight", "4"}}, "请输入正确的体重数据"},
      {"weight above", {{"content", "长胖了"}, {"weight", "90.5"}}, "请输入正确的体重数据"},
      {"not a list", {{"content", "照片"}, {"reslist", "grow-up/x.jpg"}}, "图片列表格式错误"},
      {"never uploaded",
       {{"content", "照片"}, {"reslist", kit::Value::array({"grow-up/2023-11-14/9i0.jpg"}).dump()}},
       "图片不存在，请重新上传"},
      {"another folder",
       {{"content", "照片"}, {"reslist", kit::Value::array({"seed/photo/p1.jpg"}).dump()}},
       "图片不存在，请重新上传"},
      {"outside the folder",
       {{"content", "照片"}, {"reslist", kit::Value::array({"grow-up/../school.sqlite"}).dump()}},
       "图片不存在，请重新上传"},
      {"ten photos", {{"content", "照片"}, {"reslist", tenPhotos.dump()}}, "最多只能上传9张照片"},
      {"video without its still",
       {{"content", "视频"}, {"res_type", "1"}, {"reslist", kit::Value::array({video}).dump()}},
       "视频不存在，请重新上传"},
  };
  // Each case must be refused with its own message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refused = addGrow(c.fields);
    EXPECT_EQ(refused.state(), 400) << refused.reply.dump();
    EXPECT_EQ(refused.reply.value("msg", ""), c.msg);
  }
  EXPECT_EQ(idsOf(feed("0")["data"]).front(), "16");  // nothing was stored

  std::string longest;
  for (int i = 0; i < 200; ++i) longest += "字";
  // 200 characters plus a trailing space pass, and the stored content comes back without the
  // space, so trimming happens before the length is counted.
  const auto added = addGrow({{"content", longest + " "},
                              {"height", "50"},
                              {"weight", "90"},
                              {"reslist", kit::Value::array({photo, uploaded("1i1.jpg")}).dump()}});
  ASSERT_EQ(added.state(), 200) << added.reply.dump();
  // The new record comes back under data_s with id 17, the one after the seeded 16.
  const auto& record = added.reply["data_s"];
  EXPECT_EQ(record.value("id", ""), "17");
  EXPECT_EQ(record.value("content", ""), longest);
  EXPECT_EQ(record.value("height", ""), "50");
  EXPECT_EQ(record["piclist"].size(), 2u);
  // The answer gives a served link, and keyBehindLink maps it back to the key that was uploaded.
  EXPECT_EQ(keyBehindLink(record["piclist"][1].value("res", "")), ownUploadKey("grow-up", "1i1.jpg"));
  EXPECT_EQ(idsOf(feed("0")["data"]).front(), "17");

  // Uploading the still with the video's stem, 2i0.jpg beside 2i0.mp4, is what lets the video
  // record through, where it was refused above.
  uploaded("2i0.jpg");
  const auto withVideo =
      addGrow({{"content", "视频"}, {"res_type", "1"}, {"reslist", kit::Value::array({video}).dump()}});
  ASSERT_EQ(withVideo.state(), 200) << withVideo.reply.dump();
  EXPECT_EQ(withVideo.reply["data_s"].value("type", ""), "1");

  logIn(kClassOneTeacherPhone);
  EXPECT_EQ(addGrow({{"content", "老师的记录"}}).state(), 400);  // only a child's parent writes one
}

TEST_F(GrowTest, ARecordSyncedToTheClassAlsoShowsInTheClassCircle) {
  logIn();
  // toSync answers 200 for a parent with a child; the teacher's call further down is refused.
  EXPECT_EQ(post("/grow/toSync", kit::Value::object()).state(), 200);
  const std::string photo = uploaded("3i0.jpg");
  const auto added =
      addGrow({{"content", "同步到班级圈的记录"}, {"sync_class", "1"}, {"reslist", kit::Value::array({photo}).dump()}});
  ASSERT_EQ(added.state(), 200) << added.reply.dump();
  // A record added without sync_class set stays out of the class circle.
  EXPECT_EQ(addGrow({{"content", "只在成长记录里"}}).state(), 200);

  logIn(kClassOneTeacherPhone);
  // The class-one teacher reads the class circle: its newest entry is the synced record with the
  // parent as author and the same photo key, and the unsynced record does not follow it.
  const auto circle = post("/group/lists", {{"id", "0"}, {"categ", "class"}});
  ASSERT_EQ(circle.state(), 200);
  const auto& newest = circle.reply["data"][0];
  EXPECT_EQ(newest.value("content", ""), "同步到班级圈的记录");
  EXPECT_EQ(newest["user"].value("nickname", ""), "乐乐妈妈");
  EXPECT_EQ(keyBehindLink(newest["piclist"][0].value("res", "")), photo);
  EXPECT_NE(circle.reply["data"][1].value("content", ""), "只在成长记录里");
  EXPECT_EQ(post("/grow/toSync", kit::Value::object()).state(), 400);  // a teacher has no child to sync

  logIn(kClassTwoTeacherPhone);
  // A teacher of another class does not get the synced record as her newest entry.
  const auto otherClass = post("/group/lists", {{"id", "0"}, {"categ", "class"}});
  EXPECT_NE(otherClass.reply["data"][0].value("content", ""), "同步到班级圈的记录");
}

}  // namespace
}  // namespace client_test
