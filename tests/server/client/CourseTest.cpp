/*
 * Drives the course endpoints through the logged-in client: weekly course and food lists by week
 * offset, the two-page task list with each reader's own answers, and giving and deleting an
 * answer. CourseTest wraps the task list, a lookup of one task across both pages, photo uploads
 * into the object store and the addwork post. uploads_ counts uploads within a test so that each
 * uploaded key is distinct.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"
#include "tests/server/client/ObjectUpload.h"

namespace client_test {
namespace {

class CourseTest : public ClientTest {
 protected:
  kit::Value tasks(const std::string& page, const std::string& refreshTime = "") {
    const auto answer = post("/course/worklist", {{"page", page}, {"refresh_time", refreshTime}});
    // A failed page is reported here, but its reply is still returned so the caller's own checks
    // show what came back.
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply;
  }

  kit::Value taskById(const std::string& id) {
    // Only pages 1 and 2 are searched, which between them hold the ten plus two tasks of the
    // seeded class. An id found on neither gives null.
    for (const auto& page : {"1", "2"}) {
      const kit::Value rows = tasks(page)["data"];
      for (const auto& task : rows) {
        if (task.value("id", "") == id) return task;
      }
    }
    return nullptr;
  }

  // Puts a photo into the object store as the answer form does, under a key of the given folder.
  std::string upload(const std::string& folder) {
    // The running count leads the file name, so the first upload of a test is "1i0.jpg" and the
    // second "2i0.jpg".
    const std::string key = ownUploadKey(folder, std::to_string(++uploads_) + "i0.jpg");
    uploadObject(service(), key);
    return key;
  }

  Answer addwork(const std::string& homeworkId, const std::string& content, const kit::Value& keys = nullptr) {
    kit::Value params = {{"homework_id", homeworkId}, {"hand_content", content}, {"res_type", "0"}};
    // reslist travels as the JSON text of the key array, not as an array. Without keys the field
    // is left out.
    if (!keys.is_null()) params["reslist"] = keys.dump();
    return post("/Course/addwork", params);
  }

 private:
  int uploads_ = 0;
};

TEST_F(CourseTest, WeeksComeByOffsetInBothForms) {
  logIn();
  struct Case {
    std::string path;
    std::string page;
    std::string type;  // empty: nothing published
  };
  // page is a week offset from the current week. Offset -1 has a type-"1" entry with resources,
  // offsets 0 and 1 have a type-"0" week, and offsets beyond the published weeks have an empty
  // list.
  const std::vector<Case> cases = {
      {"/Course/Lists", "-1", "1"}, {"/Course/Lists", "0", "0"},      {"/Course/Lists", "1", "0"},
      {"/Course/Lists", "2", ""},   {"/food/lists", "-1", "1"},       {"/food/lists", "0", "0"},
      {"/food/lists", "5", ""},     {"/food/lists", "-99999999", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.page);
    const auto answer = post(c.path, {{"page", c.page}});
    ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
    const auto& data = answer.reply["data"];
    ASSERT_TRUE(data.is_array());
    if (c.type.empty()) {
      EXPECT_TRUE(data.empty());
      continue;
    }
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].value("type", ""), c.type);
    if (c.type == "0") {
      // A type-"0" week has five day entries.
      EXPECT_EQ(data[0]["date"].size(), 5u);
    } else {
      EXPECT_FALSE(data[0]["res"].empty());
    }
  }
  // The service's clock stands on Tuesday 14 November 2023.
  const auto thisWeek = post("/Course/Lists", {{"page", "0"}}).reply["data"][0];
  // The Monday of the clock's week starts both the week and its first day entry.
  EXPECT_EQ(thisWeek.value("mon_date", ""), "2023-11-13");
  EXPECT_EQ(thisWeek["date"][0].value("date", ""), "2023-11-13");
  EXPECT_EQ(thisWeek["date"][1]["homework"].value("content", "").empty(), false);
  // A page that is not a number is refused with a message, not with an empty list.
  EXPECT_EQ(post("/Course/Lists", {{"page", "x"}}).reply.value("msg", ""), "周数错误");
}

TEST_F(CourseTest, TasksComeInTwoPagesWithTheReadersOwnAnswers) {
  logIn();
  const auto first = tasks("1");
  ASSERT_EQ(first["data"].size(), 10u);
  // isNext "1" says another page follows, and the second page sends back the first page's
  // refresh_time.
  EXPECT_EQ(first.value("isNext", ""), "1");
  const std::string refresh = first.value("refresh_time", "");
  const auto second = tasks("2", refresh);
  EXPECT_EQ(second["data"].size(), 2u);
  EXPECT_EQ(second.value("isNext", ""), "0");
  // Of the first three tasks, this parent answered the first, the second has a score of 85 and the
  // third is unanswered. An unanswered task's replay is an empty string.
  EXPECT_EQ(first["data"][0].value("id", ""), "12");
  EXPECT_EQ(first["data"][0]["replay"].value("hand_content", "").empty(), false);
  EXPECT_EQ(first["data"][1]["replay"].value("score", ""), "85");
  EXPECT_EQ(first["data"][2]["replay"], "");

  logIn(kSameClassParentPhone);  // the same tasks, none answered by this parent
  EXPECT_EQ(tasks("1")["data"][0]["replay"], "");
  logIn(kOtherClassParentPhone);  // another class has none of them
  EXPECT_TRUE(tasks("1")["data"].empty());
}

TEST_F(CourseTest, AnAnswerIsGivenOnceWithUploadedPhotosOfTheFolder) {
  logIn();
  const std::string photo = upload("k-course");
  // Ten copies of one uploaded key exceed the nine-photo limit.
  std::vector<std::string> tenKeys(10, photo);
  struct Case {
    std::string name;
    std::string homeworkId;
    std::string content;
    kit::Value keys;
    int state;
    std::string msg;
  };
  const std::vector<Case> cases = {
      {"blank text", "10", " \n ", nullptr, 400, "请输入作业完成内容"},
      {"unknown task", "999", "做完了", nullptr, 404, "任务不存在"},
      {"ten photos", "10", "做完了", tenKeys, 400, "最多只能上传9张照片"},
      {"never uploaded", "10", "做完了", kit::Value::array({"k-course/2023-11-14/9i0.jpg"}), 400,
       "图片不存在，请重新上传"},
      {"another folder", "10", "做完了", kit::Value::array({upload("grow-up")}), 400, "图片不存在，请重新上传"},
      {"outside the folder", "10", "做完了", kit::Value::array({"k-course/../seed/task/t1.jpg"}), 400,
       "图片不存在，请重新上传"},
      {"not a list", "10", "做完了", "k-course", 400, "图片列表格式错误"},
      {"already answered", "12", "再交一次", nullptr, 400, "该任务已提交过作业"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A string in keys is sent unchanged as reslist, so the "not a list" case reaches the service
    // as text that is not a list. addwork would turn it into a quoted JSON string.
    const auto answer =
        c.keys.is_string()
            ? post("/Course/addwork",
                   {{"homework_id", c.homeworkId}, {"hand_content", c.content}, {"reslist", c.keys.get<std::string>()}})
            : addwork(c.homeworkId, c.content, c.keys);
    EXPECT_EQ(answer.state(), c.state) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
  // None of the refused requests stored an answer for task 10.
  EXPECT_EQ(taskById("10")["replay"], "");

  const auto added = addwork("10", "  宝贝完成了  ", kit::Value::array({photo}));
  ASSERT_EQ(added.state(), 200) << added.reply.dump();
  const auto& answer = added.reply["data_s"];
  // The stored content loses its surrounding spaces.
  EXPECT_EQ(answer.value("hand_content", ""), "宝贝完成了");
  ASSERT_EQ(answer["piclist"].size(), 1u);
  // Each piclist entry is a link, and the key behind it must be the uploaded photo's key.
  EXPECT_EQ(keyBehindLink(answer["piclist"][0].value("res", "")), photo);
  // The task list then shows exactly the answer that addwork returned.
  EXPECT_EQ(taskById("10")["replay"], answer);
  EXPECT_EQ(addwork("10", "又一次").reply.value("msg", ""), "该任务已提交过作业");

  logIn(kOtherClassParentPhone);
  // Another class's task is reported as unknown, not as forbidden.
  EXPECT_EQ(addwork("8", "别班的任务").reply.value("msg", ""), "任务不存在");
}

TEST_F(CourseTest, OnlyTheOwnUnreviewedAnswerIsDeleted) {
  logIn();
  const auto added = addwork("9", "用树叶贴了一只小鸟");
  ASSERT_EQ(added.state(), 200) << added.reply.dump();
  const std::string mine = added.reply["data_s"].value("id", "");
  // Task 11 comes with an answer from the seeded data, which the refusals below treat as already
  // reviewed.
  const std::string reviewed = taskById("11")["replay"].value("id", "");

  logIn(kSameClassParentPhone);
  // A parent of the same class cannot delete this parent's answer.
  EXPECT_EQ(post("/Course/delhand", {{"hand_id", mine}}).reply.value("msg", ""), "只能删除自己提交的作业");

  logIn();
  struct Case {
    std::string name;
    std::string id;
    int state;
    std::string msg;
  };
  const std::vector<Case> refusals = {
      {"reviewed", reviewed, 400, "老师已点评，不能删除"},
      {"unknown", "9999", 404, "作业不存在"},
      {"malformed", "1x", 404, "作业不存在"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    const auto answer = post("/Course/delhand", {{"hand_id", c.id}});
    EXPECT_EQ(answer.state(), c.state) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
  // The refusals deleted neither answer.
  EXPECT_EQ(taskById("9")["replay"].value("id", ""), mine);
  EXPECT_EQ(taskById("11")["replay"].value("id", ""), reviewed);

  EXPECT_EQ(post("/Course/delhand", {{"hand_id", mine}}).state(), 200);
  EXPECT_EQ(taskById("9")["replay"], "");
  // After the deletion the task takes a new answer.
  EXPECT_EQ(addwork("9", "重新提交").state(), 200);  // a deleted answer may be given again
}

}  // namespace
}  // namespace client_test
