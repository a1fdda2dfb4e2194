/*
 * Tests WeekSchedule, which keeps one week on show and caches each week's reply by page through a
 * pair of save and find functions. It is run the same way for the course and the menu caches.
 * showWeek(page) selects a page and returns true when a cached copy can be shown at once.
 * takeReply(page, reply) stores the reply under its page, and only a reply for the selected page
 * reaches the screen. Each test starts with the clock at 2026-12-16 10:00 and user 5 signed in on
 * a store.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/records/UserData.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/DateFormatter.h"
#include "schoolday/course/CourseModel.h"
#include "schoolday/menu/FoodModel.h"
#include "schoolday/week/WeekCache.h"
#include "schoolday/week/WeekSchedule.h"
#include "tests/core/CoreTest.h"

namespace {

// A day-rows reply whose one day names the week it was written for.
kit::Value dayRowsReply(const std::string& monday) {
  // The day's date and its course text both come from monday, so a cached or shown row tells which
  // reply it came from.
  return {
      {"state", 200},
      {"data", kit::Value::array({{{"mon_date", monday},
                                   {"type", "0"},
                                   {"date", kit::Value::array({{{"date", monday}, {"shang", "课程" + monday}}})}}})}};
}

// A type 1 reply, so the shown week can be checked for a changed type and a remark row.
kit::Value picturesReply(const std::string& monday) {
  return {{"state", 200},
          {"data", kit::Value::array({{{"mon_date", monday},
                                       {"type", 1},
                                       {"remark", "图片周"},
                                       {"res", kit::Value::array({{{"res", "a.jpg"}}})}}})}};
}

// Returns the first cached day's date for the page, or "none" when find has nothing stored there.
std::string cachedFirstDay(std::shared_ptr<kit::Row> (*find)(long), long offset) {
  const auto row = find(offset);
  if (!row) return "none";
  return CachedWeek::from(*row).rows[0].value("date", "");
}

class WeekScheduleTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    clock->set(*kit::DateFormatter("yyyy-MM-dd HH:mm").dateFromString("2026-12-16 10:00"));
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    UserData::setUserData({{"id", "5"}, {"token", "T-5"}}, 1);
  }
  void TearDown() override {
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }
};

TEST_F(WeekScheduleTest, TwoQuickWeekStepsCacheAndShowEachReplyUnderItsOwnWeek) {
  struct Schedule {
    const char* name;
    WeekSchedule::Cache cache;
  };
  for (const auto& schedule : {Schedule{"courses", {&CourseModel::saveCourseData, &CourseModel::getCourseByPage}},
                               Schedule{"menus", {&FoodModel::saveFoodData, &FoodModel::getFoodByPage}}}) {
    SCOPED_TRACE(schedule.name);
    // Steps to pages 1 and 2 before any reply arrives; neither page is cached, so both calls
    // return false.
    WeekSchedule week(schedule.cache);
    EXPECT_FALSE(week.showWeek(1));  // "下一周", then at once again
    EXPECT_FALSE(week.showWeek(2));

    // Page 1's reply arrives after the step to page 2, so it is cached under page 1 but not shown,
    // and page 2 stays uncached.
    EXPECT_FALSE(week.takeReply(1, dayRowsReply("2026-12-21")));  // the first step's reply comes late
    EXPECT_TRUE(week.rows().empty());
    EXPECT_EQ(cachedFirstDay(schedule.cache.find, 1), "2026-12-21");
    EXPECT_EQ(cachedFirstDay(schedule.cache.find, 2), "none");

    // The reply for the selected page is shown and sets the week's Monday and type from its entry.
    EXPECT_TRUE(week.takeReply(2, picturesReply("2026-12-28")));
    EXPECT_EQ(week.monDay(), "2026-12-28");
    EXPECT_EQ(week.type(), 1);
    EXPECT_EQ(week.rows()[0].value("remark", ""), "图片周");

    EXPECT_TRUE(week.showWeek(1));  // back a week: the cached copy shows at once
    EXPECT_EQ(week.rows()[0].value("date", ""), "2026-12-21");
    EXPECT_EQ(week.monDay(), "2026-12-21");
  }
}

TEST_F(WeekScheduleTest, EmptyAndUnknownRepliesKeepTheWeekShown) {
  WeekSchedule week({&CourseModel::saveCourseData, &CourseModel::getCourseByPage});
  week.showWeek(0);
  ASSERT_TRUE(week.takeReply(0, dayRowsReply("2026-12-14")));

  // An empty data array is accepted for the shown page but leaves its one row in place.
  EXPECT_TRUE(week.takeReply(0, {{"state", 200}, {"data", kit::Value::array()}}));
  EXPECT_EQ(week.rows().size(), 1u);

  kit::Value unknown = dayRowsReply("2026-12-14");
  // An unknown type still keeps the shown rows, while the cache stores the reply with flag 7.
  unknown["data"][0]["type"] = "7";
  EXPECT_TRUE(week.takeReply(0, unknown));
  EXPECT_EQ(week.rows()[0].value("date", ""), "2026-12-14");
  EXPECT_EQ(CachedWeek::from(*CourseModel::getCourseByPage(0)).flag, 7);

  EXPECT_FALSE(week.takeReply(-1, unknown));  // another week's unknown layout stores nothing
  EXPECT_EQ(CourseModel::getCourseByPage(-1), nullptr);
}

TEST_F(WeekScheduleTest, AWeekBelongsToWhoeverStoredItLast) {
  // A cached week is found only under the user who stored it. After switching to user 6, user 5's
  // copy is hidden, and user 6's save replaces it. The store ends with one row, and user 5 no
  // longer finds a copy.
  CourseModel::saveCourseData(kit::Value::array({{{"date", "2026-12-14"}}}), 0, 0);
  EXPECT_NE(CourseModel::getCourseByPage(0), nullptr);
  UserData::setUserData({{"id", "6"}, {"token", "T-6"}}, 1);
  EXPECT_EQ(CourseModel::getCourseByPage(0), nullptr);
  CourseModel::saveCourseData(kit::Value::array({{{"date", "2026-12-14"}}}), 0, 0);
  UserData::setUserData({{"id", "5"}, {"token", "T-5"}}, 1);
  EXPECT_EQ(CourseModel::getCourseByPage(0), nullptr);
  EXPECT_EQ(kit::Store::defaultStore().count(CourseModel::entity()), 1u);
}

}  // namespace
