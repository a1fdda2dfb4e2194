/*
 * Tests the circle routes, where a class or the school shares posts, through the client's request
 * path as the demo accounts. The cases cover the feed's id-cursor paging, who may see, praise,
 * comment on and delete a post, and how comments page. feed, detail and comment wrap the routes.
 * postNow reads a post as the signed-in user sees it, so counts and flags such as isPraise are per
 * reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

// The state a reply carries in its state field for a post the reader may not see, or one that is
// deleted or unknown.
constexpr int kPostGone = 400404;

class CircleTest : public ClientTest {
 protected:
  kit::Value feed(const std::string& categ, const std::string& cursor) {
    // The cursor is a post id: "0" starts at the newest post, and any other id returns the posts
    // below it.
    const auto answer = post("/group/lists", {{"id", cursor}, {"categ", categ}});
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply;
  }

  Answer detail(const std::string& postId) { return post("/group/detail", {{"group_id", postId}}); }

  // Cases that reply to someone pass that account id as addressee, the others send "-1", and
  // replyer_to_type is always "-1".
  Answer comment(const std::string& postId, const std::string& content, const std::string& addressee = "-1") {
    return post(
        "/group/addComment",
        {{"group_id", postId}, {"content", content}, {"reply_to_account_id", addressee}, {"replyer_to_type", "-1"}});
  }

  // The post as its reader sees it now.
  kit::Value postNow(const std::string& postId) {
    const auto answer = detail(postId);
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply["data"];
  }
};

TEST_F(CircleTest, TheClassFeedPagesByIdCursorWithEveryCommentAndPraise) {
  logIn();
  const auto first = feed("class", "0");
  // There are ten posts a page, newest id first; the ids missing in between belong to another
  // class or to the school feed.
  EXPECT_EQ(idsOf(first["data"]), (std::vector<std::string>{"20", "19", "17", "16", "14", "13", "12", "10", "9", "8"}));
  EXPECT_EQ(first.value("total", 0), 8);  // the next page starts below the last post shown
  const auto second = feed("class", "8");
  EXPECT_EQ(idsOf(second["data"]), (std::vector<std::string>{"6", "5", "4", "2"}));
  EXPECT_EQ(second.value("total", -1), 0);

  // Newest first by time as well, each with its whole comment and praise lists.
  std::string newer = "9999";
  for (const auto& row : first["data"]) {
    SCOPED_TRACE(row.value("id", ""));
    EXPECT_LT(row.value("add_time", ""), newer);
    newer = row.value("add_time", "");
    // comment and praise are counts sent as strings, and they must equal the lengths of the lists
    // sent with them, so no list is cut short.
    EXPECT_EQ(row.value("comment", ""), std::to_string(row["comment_list"].size()));
    EXPECT_EQ(row.value("praise", ""), std::to_string(row["praise_list"].size()));
    EXPECT_EQ(row.value("categ", ""), "class");
  }
  // Indexes follow the id order above: index 7 is post 10, 6 is post 12, 4 is post 14, 3 is post
  // 16 and 8 is post 9.
  const auto& talk = first["data"][7];  // the post with a dozen comments
  EXPECT_EQ(talk["comment_list"].size(), 12u);
  EXPECT_EQ(talk["comment_list"][2].value("reply_to_account_name", ""), "朵朵爸爸");
  EXPECT_EQ(talk["comment_list"][2]["user"].value("nickname", ""), "豆豆妈妈");
  const auto& video = first["data"][6];
  EXPECT_EQ(video["piclist"][0].value("type", -1), 1);
  EXPECT_EQ(first["data"][4]["piclist"].size(), 12u);
  EXPECT_EQ(first["data"][4].value("isPraise", ""), "1");  // the demo parent praised it
  EXPECT_EQ(first["data"][3].value("isPraise", ""), "0");
  const auto& own = first["data"][8];
  EXPECT_EQ(own["user"].value("nickname", ""), "乐乐妈妈");
  EXPECT_EQ(own.value("source", ""), "2");
}

TEST_F(CircleTest, EachRoleSeesItsOwnCircles) {
  struct Case {
    std::string phone;
    std::string postId;
    bool sees;
  };
  // 8: class one; 7 and 15: class two; 3: the school's.
  const std::vector<Case> cases = {
      {kParentPhone, "8", true},           {kParentPhone, "7", false},           {kParentPhone, "3", true},
      {kClassOneTeacherPhone, "8", true},  {kClassOneTeacherPhone, "15", false}, {kClassTwoTeacherPhone, "15", true},
      {kClassTwoTeacherPhone, "8", false}, {kClassTwoTeacherPhone, "3", true},   {kPrincipalPhone, "7", true},
      {kPrincipalPhone, "8", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone + " post " + c.postId);
    logIn(c.phone);
    // Each role must get the same answer from the detail route and from the comment list.
    EXPECT_EQ(detail(c.postId).state(), c.sees ? 200 : kPostGone);
    EXPECT_EQ(post("/group/comment", {{"page", "1"}, {"group_id", c.postId}}).state(), c.sees ? 200 : kPostGone);
    // Praising or commenting on an unseen post is refused with the same state as reading it.
    if (!c.sees) {
      EXPECT_EQ(post("/group/addPraise", {{"group_id", c.postId}}).state(), kPostGone);
      EXPECT_EQ(comment(c.postId, "看不到的圈子").state(), kPostGone);
    }
  }

  logIn(kPrincipalPhone);
  // The principal's class feed spans every class, so post 15 from class two appears along with the
  // newest post, 20.
  const auto everyClass = idsOf(feed("class", "0")["data"]);
  EXPECT_EQ(everyClass.front(), "20");
  EXPECT_NE(std::find(everyClass.begin(), everyClass.end(), "15"), everyClass.end());
  logIn(kClassTwoTeacherPhone);
  // The class-two teacher gets only its own class's three posts, and the three school posts under
  // the "school" category.
  EXPECT_EQ(idsOf(feed("class", "0")["data"]), (std::vector<std::string>{"15", "7", "1"}));
  EXPECT_EQ(idsOf(feed("school", "0")["data"]), (std::vector<std::string>{"18", "11", "3"}));
}

TEST_F(CircleTest, AUserPraisesAPostOnce) {
  logIn();
  EXPECT_EQ(post("/group/addPraise", {{"group_id", "16"}}).state(), 200);
  const auto again = post("/group/addPraise", {{"group_id", "16"}});
  EXPECT_EQ(again.state(), 400);
  EXPECT_EQ(again.reply.value("msg", ""), "已经赞过了");
  auto praised = postNow("16");
  EXPECT_EQ(praised.value("praise", ""), "1");
  EXPECT_EQ(praised.value("isPraise", ""), "1");
  EXPECT_EQ(praised["praise_list"][0].value("nickname", ""), "乐乐妈妈");

  logIn(kClassOneTeacherPhone);
  EXPECT_EQ(postNow("16").value("isPraise", ""), "0");
  EXPECT_EQ(post("/group/addPraise", {{"group_id", "16"}}).state(), 200);

  logIn();
  EXPECT_EQ(post("/group/cancelPraise", {{"group_id", "16"}}).state(), 200);
  // Cancelling a praise that is not there is refused the same way as praising twice.
  EXPECT_EQ(post("/group/cancelPraise", {{"group_id", "16"}}).state(), 400);
  praised = postNow("16");
  EXPECT_EQ(praised.value("praise", ""), "1");  // the teacher's
  EXPECT_EQ(praised.value("isPraise", ""), "0");
}

TEST_F(CircleTest, CommentsAreNeverBlankAndOnlyTheirAuthorsDeleteThem) {
  logIn();
  for (const std::string blank : {"", "   ", "\xE3\x80\x80\n"}) {
    const auto refused = comment("17", blank);
    EXPECT_EQ(refused.state(), 400);
    EXPECT_EQ(refused.reply.value("msg", ""), "评论内容不能为空");
  }
  // The refused comment adds nothing, and the post keeps its one comment.
  EXPECT_EQ(comment("17", "回复中一班的家长", "10").state(), 400);  // who cannot see the post
  EXPECT_EQ(postNow("17")["comment_list"].size(), 1u);

  const auto reply = comment("17", "谢谢李老师", "2");
  ASSERT_EQ(reply.state(), 200) << reply.reply.dump();
  const auto& made = reply.reply["data"];
  EXPECT_EQ(made.value("group_id", ""), "17");
  EXPECT_EQ(made.value("reply_to_account_name", ""), "李老师");
  EXPECT_EQ(made["user"].value("nickname", ""), "乐乐妈妈");
  const std::string commentId = made.value("id", "");

  logIn(kClassOneTeacherPhone);
  // The class-one teacher sees the post but still may not delete the parent's comment.
  EXPECT_EQ(post("/Group/delComment", {{"comment_id", commentId}}).state(), 400);
  EXPECT_EQ(postNow("17")["comment_list"].size(), 2u);

  logIn();
  EXPECT_EQ(post("/Group/delComment", {{"comment_id", commentId}}).state(), 200);
  EXPECT_EQ(post("/Group/delComment", {{"comment_id", commentId}}).state(), 404);
  EXPECT_EQ(postNow("17")["comment_list"].size(), 1u);
}

TEST_F(CircleTest, CommentsPageOldestFirst) {
  logIn();
  const auto first = post("/group/comment", {{"page", "1"}, {"group_id", "10"}});
  ASSERT_EQ(first.state(), 200);
  // Here total counts pages, unlike the feed's cursor: 12 comments at 10 a page make 2 pages.
  EXPECT_EQ(first.reply.value("total", 0), 2);  // pages
  EXPECT_EQ(first.reply["data"].size(), 10u);
  EXPECT_EQ(first.reply["data"][0].value("content", ""), "小宝九点就睡了");
  const auto second = post("/group/comment", {{"page", "2"}, {"group_id", "10"}});
  EXPECT_EQ(second.reply["data"].size(), 2u);
  EXPECT_EQ(second.reply["data"][1].value("content", ""), "谢谢大家的建议！");
}

TEST_F(CircleTest, OnlyAnAuthorDeletesAPostAndAGonePostSaysSo) {
  logIn();
  const auto refused = post("/group/delete", {{"group_id", "8"}});
  EXPECT_EQ(refused.state(), 400);
  EXPECT_EQ(refused.reply.value("msg", ""), "只能删除自己发布的圈子");
  EXPECT_EQ(detail("8").state(), 200);

  logIn(kPrincipalPhone);
  EXPECT_EQ(post("/group/delete", {{"group_id", "11"}}).state(), 200);
  const auto gone = detail("11");
  EXPECT_EQ(gone.state(), kPostGone);
  EXPECT_EQ(gone.reply.value("msg", ""), "该圈子已被删除");
  // A deleted post's comments go with it, and an id that never existed answers the same as a
  // deleted one.
  EXPECT_EQ(post("/group/comment", {{"page", "1"}, {"group_id", "11"}}).state(), kPostGone);
  EXPECT_EQ(detail("999").state(), kPostGone);
}

}  // namespace
}  // namespace client_test
