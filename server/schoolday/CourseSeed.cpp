/*
 * Builds demo course and menu weeks, homework tasks, answers and pictures from a JSON seed file,
 * and writes them into an empty CourseBook. read opens and parses the file. courseSeedFrom walks
 * the object and throws the value's exception on a missing or mistyped field, which read turns
 * into a failure result. Every date is worked out from `now`, so the seed always lands around the
 * current week: weeks come from CourseWeek::monday, and task times count back one day each from a
 * minute before `now`. plant calls read only when the book is empty and the file exists, inserts
 * every record in one call, then draws the pictures the media folder lacks.
 */
#include "server/schoolday/CourseSeed.h"

#include <fstream>
#include <string>

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/schoolday/CourseBook.h"
#include "server/schoolday/CourseWeek.h"
#include "server/seed/SeedPictures.h"

namespace school {
namespace {

// Seconds in a day (86400), used to space the tasks one day apart.
constexpr double kDay = 24 * 3600;
// Week type codes for the "type" field: "0" marks a week of day rows, "1" a week of pictures.
constexpr const char* kDayRows = "0";
constexpr const char* kPictures = "1";
// The menu fields copied into each day; a field the template lacks is written as empty text.
constexpr const char* kMenuFields[] = {"zao",     "zao_plus", "zao_img",     "zao_plus_img", "wu",
                                       "wu_plus", "wu_img",   "wu_plus_img", "wan",          "wan_img"};

// Turns an array of key texts into objects, so ["a","b"] becomes [{"res":"a"},{"res":"b"}].
kit::Value picturesOf(const kit::Value& keys) {
  kit::Value pictures = kit::Value::array();
  for (const auto& key : keys) pictures.push_back({{"res", key.get<std::string>()}});
  return pictures;
}

kit::Value courseDay(const kit::Value& day, const std::string& date) {
  // The shang and xia fields are required, because `at` throws without them. Homework is optional,
  // and an empty one is written as empty text rather than as an object.
  const std::string homework = day.value("homework", "");
  return {{"date", date},
          {"shang", day.at("shang").get<std::string>()},
          {"shang_img", day.at("shang_img").get<std::string>()},
          {"xia", day.at("xia").get<std::string>()},
          {"xia_img", day.at("xia_img").get<std::string>()},
          {"homework", homework.empty() ? kit::Value("") : kit::Value{{"content", homework}}}};
}

kit::Value menuDay(const kit::Value& day, const std::string& date) {
  kit::Value row = {{"date", date}};
  // Every menu field is optional, so a sparse template still yields a row holding all ten fields.
  for (const char* field : kMenuFields) row[field] = day.value(field, "");
  return row;
}

// The weekdays of a week as day rows, each made from the template of its weekday.
kit::Value dayRowsWeek(const std::string& monday, const kit::Value& templates,
                       kit::Value (*dayOf)(const kit::Value&, const std::string&)) {
  kit::Value days = kit::Value::array();
  int weekday = 0;
  // The nth template gets the Monday plus n days, so five templates fill Monday to Friday.
  for (const auto& day : templates) days.push_back(dayOf(day, CourseWeek::dayAfter(monday, weekday++)));
  // Wrapped as a one-element array holding the whole week object.
  return kit::Value::array({{{"mon_date", monday}, {"type", kDayRows}, {"date", days}}});
}

kit::Value picturesWeek(const std::string& monday, const kit::Value& pictures) {
  return kit::Value::array({{{"mon_date", monday},
                             {"type", kPictures},
                             {"remark", pictures.at("remark").get<std::string>()},
                             {"res", picturesOf(pictures.at("res"))}}});
}

void addWeeks(CourseSeed& seed, WeekKind kind, RecordId kindergartenId, double now, const kit::Value& days,
              const kit::Value& pictures) {
  // Any kind other than course builds its days with menuDay.
  const auto dayOf = kind == WeekKind::course ? &courseDay : &menuDay;
  // The offsets used below are -1, 0 and 1, well inside CourseWeek::kFarthestOffset, so a date is
  // always returned here.
  const auto monday = [now](long long offset) { return CourseWeek::monday(now, offset).value_or(""); };
  // Last week is pushed first and stored as pictures; this week and next week are both built from
  // the same day templates.
  seed.weeks.push_back({kind, kindergartenId, monday(-1), picturesWeek(monday(-1), pictures)});
  seed.weeks.push_back({kind, kindergartenId, monday(0), dayRowsWeek(monday(0), days, dayOf)});
  seed.weeks.push_back({kind, kindergartenId, monday(1), dayRowsWeek(monday(1), days, dayOf)});
}

// Throws the value's exception for a missing or mistyped field.
kit::Result<CourseSeed> courseSeedFrom(const kit::Value& json, double now) {
  CourseSeed seed;
  const auto kindergartenId = json.at("kindergarten_id").get<RecordId>();
  addWeeks(seed, WeekKind::course, kindergartenId, now, json.at("courses"), json.at("course_pictures"));
  addWeeks(seed, WeekKind::food, kindergartenId, now, json.at("menu"), json.at("menu_pictures"));

  const kit::DateFormatter day("yyyy-MM-dd");
  const auto& tasks = json.at("tasks");
  // The newest a minute old, so that a list asked for at once already holds it.
  double addedAt = now - 60 - static_cast<double>(tasks.size() - 1) * kDay;
  // Task ids follow file order from 1, which lets an answer name its task by position. With 12
  // tasks, the first is added at now − 60 − 11·86400 and the last at now − 60.
  RecordId id = 1;
  for (const auto& row : tasks) {
    Homework task;
    task.id = id++;
    task.classId = json.at("class_id").get<RecordId>();
    task.date = day.stringFromDate(addedAt);
    task.content = row.at("content").get<std::string>();
    task.teacherName = json.at("teacher_name").get<std::string>();
    task.adderId = json.at("teacher_id").get<RecordId>();
    task.addedAt = addedAt;
    task.piclist = picturesOf(row.at("pictures"));
    seed.tasks.push_back(std::move(task));
    addedAt += kDay;
  }
  RecordId answerId = 1;
  for (const auto& row : json.at("answers")) {
    HomeworkAnswer answer;
    answer.id = answerId++;
    answer.homeworkId = row.at("task").get<RecordId>();
    // The task number must lie between 1 and the task count. With 12 tasks, 0 or 13 makes the
    // whole read fail.
    if (answer.homeworkId < 1 || answer.homeworkId > static_cast<RecordId>(seed.tasks.size())) {
      return kit::failure(schoolError("answer " + std::to_string(answer.id) + " names no task"));
    }
    answer.accountId = json.at("parent_id").get<RecordId>();
    // Each answer is timed 30 seconds after the task it answers.
    answer.addedAt = seed.tasks[static_cast<std::size_t>(answer.homeworkId - 1)].addedAt + 30;
    answer.handContent = row.at("hand_content").get<std::string>();
    answer.piclist = picturesOf(row.at("pictures"));
    answer.comment = row.value("comment", "");
    answer.score = row.value("score", "");
    // Only an answer that is already reviewed carries the teacher's name.
    if (answer.isReviewed()) answer.teacherName = json.at("teacher_name").get<std::string>();
    seed.answers.push_back(std::move(answer));
  }
  for (const auto& row : json.at("pictures")) {
    const auto& rgb = row.at("color");
    // Each picture is drawn as a photo in the colour given by the first three numbers of "color".
    seed.pictures.push_back({row.at("key").get<std::string>(), SeedPicture::Kind::photo,
                             kit::Color::rgb(rgb.at(0).get<double>(), rgb.at(1).get<double>(), rgb.at(2).get<double>()),
                             row.at("label").get<std::string>()});
  }
  return seed;
}

}  // namespace

kit::Result<CourseSeed> CourseSeed::read(const std::filesystem::path& file, double now) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the course seed file " + file.string()));
  // Anything that does not come out of parsing as a JSON object skips the try block and reaches
  // the last failure below.
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  try {
    if (json.is_object()) return courseSeedFrom(json, now);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the course seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the course seed file " + file.string() + " is not a JSON object"));
}

kit::Result<void> CourseSeed::plant(CourseBook& book, const std::filesystem::path& file, double now,
                                    MediaFolder& media) {
  // A seed of its own (a test's, a school's real data) may come without demo weeks.
  if (!book.isEmpty() || !std::filesystem::exists(file)) return {};
  const auto seed = KIT_TRY(read(file, now));
  // Weeks, tasks and answers are written in one insert, after the whole file has been read and
  // checked.
  if (!book.insert(seed.weeks, seed.tasks, seed.answers)) {
    return kit::failure(schoolError("cannot write the demo weeks and tasks"));
  }
  // A picture that cannot be drawn is only logged, and plant still succeeds.
  for (const auto& key : SeedPictures::drawMissing(seed.pictures, media)) {
    kit::log("school service: cannot draw the demo picture ", key);
  }
  return {};
}

}  // namespace school
