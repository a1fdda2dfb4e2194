/*
 * Model tests for CourseWork against a fresh store, signed in as user 5: star counts from scores,
 * when a task counts as answered or reviewed, and which user's cache holds a task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "schoolday/course/CourseWork.h"
#include "tests/core/CoreTest.h"

namespace {

class CourseWorkTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    UserData::setUserData({{"id", "5"}, {"token", "T-5"}}, 1);
  }
  void TearDown() override {
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }
};

// Stars are whole twenties of the score: 85 / 20 gives 4 and 39 gives 1; string and number scores
// agree, while empty, negative, non-numeric and null scores give 0.
TEST_F(CourseWorkTest, StarsCountWholeTwentiesOfTheScore) {
  struct Case {
    kit::Value score;
    int stars;
  };
  const std::vector<Case> cases = {{"19", 0}, {"20", 1}, {"39", 1},  {"85", 4},  {"100", 5},  {85, 4},
                                   {"", 0},   {"0", 0},  {"-40", 0}, {"abc", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score.dump());
    EXPECT_EQ(CourseWork::starCount(c.score), c.stars);
  }
}

// A replay with an id counts as answered; reviewed also needs a comment and a non-empty score, so
// an empty score string is not enough.
TEST_F(CourseWorkTest, AReviewNeedsBothCommentAndScore) {
  struct Case {
    std::string name;
    kit::Value replay;
    bool answered;
    bool reviewed;
  };
  const std::vector<Case> cases = {
      {"none", "", false, false},
      {"empty", kit::Value::object(), false, false},
      {"answered", {{"id", "1"}, {"hand_content", "做完了"}}, true, false},
      {"comment only", {{"id", "1"}, {"comment", "很好"}, {"score", ""}}, true, false},
      {"reviewed", {{"id", "1"}, {"comment", "很好"}, {"score", 85}}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto work = CourseWork::saveHomeWork({{"id", "3"}, {"replay", c.replay}});
    EXPECT_EQ(work.hasAnswer(), c.answered);
    EXPECT_EQ(work.isReviewed(), c.reviewed);
  }
}

// Works come newest first by add_time; a numeric id is accepted and a null teacher reads as empty.
// Saving task 1 again as user 6 moves it to user 6, so user 5 keeps only task 2.
TEST_F(CourseWorkTest, ATaskFollowsTheUserWhoLoadedItLast) {
  CourseWork::saveHomeWork({{"id", "1"}, {"add_time", "2026-12-01 09:00:00"}, {"content", "数椅子"}});
  CourseWork::saveHomeWork({{"id", 2}, {"add_time", "2026-12-02 09:00:00"}, {"teacher_name", nullptr}});
  auto works = CourseWork::cachedWorks();
  ASSERT_EQ(works.size(), 2u);
  EXPECT_EQ(works[0].id(), 2);  // newest first
  EXPECT_EQ(works[0].teacher_name(), "");
  EXPECT_EQ(works[1].content(), "数椅子");

  UserData::setUserData({{"id", "6"}, {"token", "T-6"}}, 1);
  CourseWork::saveHomeWork({{"id", "1"}, {"add_time", "2026-12-01 09:00:00"}, {"replay", {{"id", "9"}}}});
  EXPECT_EQ(CourseWork::cachedWorks().size(), 1u);
  UserData::setUserData({{"id", "5"}, {"token", "T-5"}}, 1);
  works = CourseWork::cachedWorks();
  ASSERT_EQ(works.size(), 1u);
  EXPECT_EQ(works[0].id(), 2);
}

}  // namespace
