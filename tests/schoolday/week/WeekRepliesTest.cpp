/*
 * Table tests for SchoolWeekApi's readers, which turn loosely typed server replies into WorkPage,
 * HomeworkAnswer, PictureWeek, CourseDay, MenuDay and PublishedWeek values. Each case feeds one
 * shape: texts, numbers, null, the string "null", missing keys or containers of the wrong kind.
 * The cases together pin the coercion rules. Numbers come out as their decimal text, null and
 * "null" read as empty or absent, and most values of the wrong kind read as empty.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/UserData.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "tests/core/StoreTest.h"
#include "tests/support/ListReplies.h"

namespace {

// The tasks are stored as they are read, so the reader runs with the store open.
class WeekRepliesTest : public core_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    UserData::setUserData({{"id", "5"}, {"token", "T-5"}}, 1);
  }
};

TEST_F(WeekRepliesTest, AWorkPageReadsWhetherMoreFollowAndItsRefreshTimeWhateverTheirShape) {
  // isNext stays unset when the reply gives no usable value, which the optional keeps apart from
  // an explicit false.
  struct Case {
    const char* name;
    kit::Value reply;
    std::size_t works;
    std::string refreshTime;
    std::optional<bool> isNext;
  };
  // isNext "1" and 0 read as true and false, missing, null or "null" leave it unset, and other
  // text such as "yes" reads false. A refresh time given as text or as a number comes out as the
  // same digits. A data value that is a dictionary rather than an array yields no works.
  const Case cases[] = {
      {"more follow",
       {{"data", {{{"id", "2"}}, {{"id", 1}}}}, {"refresh_time", "1733011200"}, {"isNext", "1"}},
       2,
       "1733011200",
       true},
      {"a number",
       {{"data", kit::Value::array()}, {"refresh_time", 1733011200}, {"isNext", 0}},
       0,
       "1733011200",
       false},
      {"missing", {{"data", kit::Value::array()}}, 0, "", std::nullopt},
      {"null and \"null\"", {{"refresh_time", nullptr}, {"isNext", "null"}}, 0, "", std::nullopt},
      {"data that is no array", {{"data", {{"id", "3"}}}, {"isNext", "yes"}}, 0, "", false},
  };
  for (const auto& each : cases) {
    const WorkPage page = SchoolWeekApi::workPage(each.reply);
    EXPECT_EQ(page.works.size(), each.works) << each.name;
    EXPECT_EQ(page.refresh_time, each.refreshTime) << each.name;
    EXPECT_EQ(page.isNext, each.isNext) << each.name;
  }
  // Works keep the reply's order, and the first entry's id, given as the text "2", reads back as
  // the number 2.
  EXPECT_EQ(SchoolWeekApi::workPage(cases[0].reply).works.at(0).id(), 2) << "in server order";
}

TEST_F(WeekRepliesTest, ATaskThatIsNoDictionaryIsStoredEmptyAndTheRestOfThePageStillReads) {
  // The string entry still becomes a work, one with no answer, so the page holds two works for two
  // entries. The dictionary after it reads its numeric id and its one picture.
  const WorkPage page =
      SchoolWeekApi::workPage({{"data", kit::Value::array({"pmr", {{"id", 4}, {"piclist", {{{"res", "w/1.jpg"}}}}}})}});
  ASSERT_EQ(page.works.size(), 2u);
  EXPECT_FALSE(page.works[0].hasAnswer());
  EXPECT_EQ(page.works[1].id(), 4);
  EXPECT_EQ(page.works[1].piclist().size(), 1u);
}

TEST_F(WeekRepliesTest, AnAnswerIsTheReplysNewAnswerAsItCame) {
  const kit::Value answer = {{"id", 7}, {"hand_content", "画了一只猫"}, {"piclist", kit::Value::array()}};
  // Only data_s is read as the answer, and it comes back unchanged. An answer under data, or a
  // reply that is a bare string, gives an empty Value.
  const std::pair<kit::Value, kit::Value> cases[] = {
      {{{"state", 200}, {"data_s", answer}}, answer},
      {{{"state", 200}, {"data", answer}}, kit::Value()},
      {"pmr", kit::Value()},
  };
  for (const auto& [reply, expected] : cases) EXPECT_EQ(SchoolWeekApi::answer(reply), expected) << reply.dump();
}

TEST_F(WeekRepliesTest, APictureWeekReadsItsRemarkAndPicturePathsWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value entry;
    std::string remark;
    std::vector<std::string> pictures;
  };
  const kit::Value picture = {{"res", "week/1.jpg"}};
  // A remark of 3 reads as "3". A picture entry that is a plain string still takes a slot, as an
  // empty path. Null, "null", a res that is no list, or an entry that is no dictionary give an
  // empty remark and no pictures.
  const Case cases[] = {
      {"texts",
       {{"remark", "本周主题：春天"}, {"res", kit::Value::array({picture, {{"res", "week/2.jpg"}}})}},
       "本周主题：春天",
       {"week/1.jpg", "week/2.jpg"}},
      {"a number remark and a picture that is no dictionary",
       {{"remark", 3}, {"res", kit::Value::array({"week/1.jpg"})}},
       "3",
       {""}},
      {"null and \"null\"", {{"remark", "null"}, {"res", nullptr}}, "", {}},
      {"pictures that are no list", {{"res", picture}}, "", {}},
      {"not a dictionary", "week/1.jpg", "", {}},
  };
  for (const auto& each : cases) {
    const PictureWeek week = SchoolWeekApi::pictureWeek(each.entry);
    EXPECT_EQ(week.remark, each.remark) << each.name;
    EXPECT_EQ(week.pictures, each.pictures) << each.name;
  }
}

TEST_F(WeekRepliesTest, ACourseDayReadsItsTextsWhateverTheirShapeAndHasATaskOnlyWhenOneIsSet) {
  struct Case {
    const char* name;
    kit::Value row;
    CourseDay day;
  };
  // homework is set once the task is a dictionary with any key, and a task holding only an id
  // gives "". It is unset for an empty dictionary, a task that is no dictionary, null or a missing
  // task. A number date of 20240506 reads as "20240506".
  const Case cases[] = {
      {"all texts",
       {{"date", "2024-05-06"},
        {"shang", "音乐"},
        {"xia", "美术"},
        {"shang_img", "c/1.jpg"},
        {"xia_img", "c/2.jpg"},
        {"homework", {{"content", "画一幅画"}}}},
       {"2024-05-06", "音乐", "美术", "c/1.jpg", "c/2.jpg", "画一幅画"}},
      {"a task without text", {{"homework", {{"id", 3}}}}, {"", "", "", "", "", ""}},
      {"an empty task", {{"homework", kit::Value::object()}}, {"", "", "", "", "", std::nullopt}},
      {"a task that is no dictionary", {{"homework", "画一幅画"}}, {"", "", "", "", "", std::nullopt}},
      {"null and \"null\"",
       {{"date", nullptr}, {"shang", "null"}, {"xia_img", nullptr}, {"homework", nullptr}},
       {"", "", "", "", "", std::nullopt}},
      {"a number date", {{"date", 20240506}}, {"20240506", "", "", "", "", std::nullopt}},
      {"not a dictionary", "2024-05-06", {"", "", "", "", "", std::nullopt}},
  };
  // All rows go in as one list, so the days can be matched to the cases by index.
  const std::vector<CourseDay> days = SchoolWeekApi::courseDays(test_support::rowsOf(cases));
  ASSERT_EQ(days.size(), std::size(cases)) << "one day a row, in order";
  for (std::size_t row = 0; row < days.size(); ++row) {
    const Case& each = cases[row];
    EXPECT_EQ(days[row].date, each.day.date) << each.name;
    EXPECT_EQ(days[row].shang, each.day.shang) << each.name;
    EXPECT_EQ(days[row].xia, each.day.xia) << each.name;
    EXPECT_EQ(days[row].shang_img, each.day.shang_img) << each.name;
    EXPECT_EQ(days[row].xia_img, each.day.xia_img) << each.name;
    EXPECT_EQ(days[row].homework, each.day.homework) << each.name;
  }
  EXPECT_TRUE(SchoolWeekApi::courseDays({{"date", "2024-05-06"}}).empty()) << "rows that are no list";
}

TEST_F(WeekRepliesTest, AnAnswerReadsItsTextsAndPicturesWhateverTheirShapeAndIsNoneWhenNothingIsGiven) {
  // The optional separates "no answer" from an answer whose fields all read empty.
  struct Case {
    const char* name;
    kit::Value replay;
    std::optional<HomeworkAnswer> answer;
  };
  // Numbers such as id 7 and score 80 come out as "7" and "80", and piclist entries give their res
  // paths. An answer is set for any non-empty dictionary, even when every field reads empty, as
  // the null case shows.
  const Case cases[] = {
      {"all fields",
       {{"id", "7"},
        {"hand_content", "画了一只猫"},
        {"add_time", "2024-05-06 19:00"},
        {"piclist", kit::Value::array({{{"res", "h/1.jpg"}}})},
        {"teacher_name", "王老师"},
        {"comment", "很好"},
        {"score", 80}},
       HomeworkAnswer{"7", "画了一只猫", "2024-05-06 19:00", {"h/1.jpg"}, "王老师", "很好", "80"}},
      {"a number id only", {{"id", 7}}, HomeworkAnswer{"7", "", "", {}, "", "", ""}},
      {"null and \"null\"",
       {{"id", nullptr}, {"comment", "null"}, {"piclist", "null"}},
       HomeworkAnswer{"", "", "", {}, "", "", ""}},
      {"an empty dictionary", kit::Value::object(), std::nullopt},
      {"none", kit::Value(), std::nullopt},
      {"not a dictionary", "画了一只猫", std::nullopt},
  };
  for (const auto& each : cases) {
    const std::optional<HomeworkAnswer> answer = SchoolWeekApi::homeworkAnswer(each.replay);
    ASSERT_EQ(answer.has_value(), each.answer.has_value()) << each.name;
    if (!answer) continue;
    EXPECT_EQ(answer->id, each.answer->id) << each.name;
    EXPECT_EQ(answer->hand_content, each.answer->hand_content) << each.name;
    EXPECT_EQ(answer->add_time, each.answer->add_time) << each.name;
    EXPECT_EQ(answer->pictures, each.answer->pictures) << each.name;
    EXPECT_EQ(answer->teacher_name, each.answer->teacher_name) << each.name;
    EXPECT_EQ(answer->comment, each.answer->comment) << each.name;
    EXPECT_EQ(answer->score, each.answer->score) << each.name;
  }
}

TEST_F(WeekRepliesTest, AMenuDayReadsEachMealsTextsWhateverTheirShapeAndDinnerHasNoExtra) {
  struct Case {
    const char* name;
    kit::Value day;
    MenuDay expected;
  };
  // zao, zao_plus, zao_img and zao_plus_img fill breakfast's meal, extra, picture and extra
  // picture, and wu_* fill lunch the same way. Dinner reads only wan and wan_img, so wan_plus and
  // wan_plus_img are dropped. Numbers become text, so zao_plus_img 7 sets breakfast's extra
  // picture to "7".
  const Case cases[] = {
      {"all texts",
       {{"date", "2024-05-06"},
        {"zao", "牛奶"},
        {"zao_plus", "饼干"},
        {"zao_img", "f/1.jpg"},
        {"zao_plus_img", "f/2.jpg"},
        {"wu", "米饭"},
        {"wu_plus", "水果"},
        {"wu_img", "f/3.jpg"},
        {"wu_plus_img", "f/4.jpg"},
        {"wan", "面条"},
        {"wan_img", "f/5.jpg"}},
       {"2024-05-06",
        {"牛奶", "饼干", "f/1.jpg", "f/2.jpg"},
        {"米饭", "水果", "f/3.jpg", "f/4.jpg"},
        {"面条", "", "f/5.jpg", ""}}},
      {"a dinner extra is not read", {{"wan_plus", "酸奶"}, {"wan_plus_img", "f/6.jpg"}}, {}},
      {"missing", kit::Value::object(), {}},
      {"null and \"null\"", {{"date", nullptr}, {"zao", "null"}, {"wu_plus", nullptr}, {"wan_img", "null"}}, {}},
      {"numbers",
       {{"date", 20240506}, {"wu", 3}, {"zao_plus_img", 7}},
       {"20240506", {"", "", "", "7"}, {"3", "", "", ""}, {}}},
      {"not a dictionary", "2024-05-06", {}},
  };
  // Compares one meal field by field, tagging each failure with the case and meal name.
  const auto expectMeal = [](const MenuMeal& meal, const MenuMeal& expected, const std::string& name) {
    EXPECT_EQ(meal.meal, expected.meal) << name;
    EXPECT_EQ(meal.extra, expected.extra) << name;
    EXPECT_EQ(meal.picture, expected.picture) << name;
    EXPECT_EQ(meal.extraPicture, expected.extraPicture) << name;
  };
  for (const auto& each : cases) {
    const MenuDay day = SchoolWeekApi::menuDay(each.day);
    EXPECT_EQ(day.date, each.expected.date) << each.name;
    expectMeal(day.breakfast, each.expected.breakfast, std::string(each.name) + ": breakfast");
    expectMeal(day.lunch, each.expected.lunch, std::string(each.name) + ": lunch");
    expectMeal(day.dinner, each.expected.dinner, std::string(each.name) + ": dinner");
  }
}

TEST_F(WeekRepliesTest, APublishedWeekReadsItsFirstEntryWhateverItsShapeAndIsNoneWhenNothingIsPublished) {
  struct Case {
    const char* name;
    kit::Value reply;
    std::optional<PublishedWeek> week;
  };
  // The same days and entries are reused to build the expected weeks, so the comparisons are
  // between equal Values.
  const kit::Value days = kit::Value::array({{{"date", "2024-05-06"}}});
  const kit::Value dayEntry = {{"type", "0"}, {"mon_date", "2024-05-06"}, {"date", days}};
  const kit::Value pictureEntry = {{"type", 1}, {"mon_date", 20240506}, {"res", kit::Value::array()}};
  // Only data's first entry is read: type becomes a number, mon_date text, and dayRows that
  // entry's date list, or empty when it is no list. entries keeps the whole data array. A type "7"
  // passes through as 7, and a null type reads 0. Data that is missing, null, "null", empty, a
  // number or a dictionary, or a reply that is no dictionary, gives no week.
  const Case cases[] = {
      {"day rows",
       {{"data", kit::Value::array({dayEntry})}},
       PublishedWeek{0, "2024-05-06", days, kit::Value::array({dayEntry})}},
      {"numbers and pictures",
       {{"data", kit::Value::array({pictureEntry, dayEntry})}},
       PublishedWeek{1, "20240506", kit::Value::array(), kit::Value::array({pictureEntry, dayEntry})}},
      {"null and \"null\" in the entry",
       {{"data", kit::Value::array({{{"type", nullptr}, {"mon_date", "null"}, {"date", "null"}}})}},
       PublishedWeek{0, "", kit::Value::array(),
                     kit::Value::array({{{"type", nullptr}, {"mon_date", "null"}, {"date", "null"}}})}},
      {"an unknown type",
       {{"data", kit::Value::array({{{"type", "7"}}})}},
       PublishedWeek{7, "", kit::Value::array(), kit::Value::array({{{"type", "7"}}})}},
      {"an entry that is no dictionary",
       {{"data", kit::Value::array({"2024-05-06"})}},
       PublishedWeek{0, "", kit::Value::array(), kit::Value::array({"2024-05-06"})}},
      {"data missing", {{"state", 200}}, std::nullopt},
      {"data null", {{"data", nullptr}}, std::nullopt},
      {"data \"null\"", {{"data", "null"}}, std::nullopt},
      {"data empty", {{"data", kit::Value::array()}}, std::nullopt},
      {"data a number", {{"data", 3}}, std::nullopt},
      {"data a dictionary", {{"data", dayEntry}}, std::nullopt},
      {"a reply that is no dictionary", "pmr", std::nullopt},
  };
  for (const auto& each : cases) {
    const std::optional<PublishedWeek> week = SchoolWeekApi::publishedWeek(each.reply);
    ASSERT_EQ(week.has_value(), each.week.has_value()) << each.name;
    if (!week) continue;
    EXPECT_EQ(week->type, each.week->type) << each.name;
    EXPECT_EQ(week->monday, each.week->monday) << each.name;
    EXPECT_EQ(week->dayRows, each.week->dayRows) << each.name;
    EXPECT_EQ(week->entries, each.week->entries) << each.name;
  }
}

}  // namespace
