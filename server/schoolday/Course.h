#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/store/SchoolRecords.h"

namespace school {

// The two schedules a kindergarten publishes for every week.
enum class WeekKind : int { course = 0, food = 1 };

// One published week: "rows" is the reply's "data" array as the application reads it.
struct SchoolWeek {
  WeekKind kind = WeekKind::course;
  RecordId kindergartenId = 0;
  std::string monday;  // "yyyy-MM-dd"
  kit::Value rows = kit::Value::array();
};

// A parent-child task a teacher gave a class.
struct Homework {
  RecordId id = 0;
  RecordId classId = 0;
  std::string date;  // the task's day, "yyyy-MM-dd"
  std::string content;
  std::string teacherName;
  RecordId adderId = 0;
  double addedAt = 0;                        // seconds since 1970
  kit::Value piclist = kit::Value::array();  // [{"res": path}]
};

// A parent's answer to a task, and the teacher's review of it once given.
struct HomeworkAnswer {
  RecordId id = 0;
  RecordId homeworkId = 0;
  RecordId accountId = 0;
  double addedAt = 0;
  std::string handContent;
  kit::Value piclist = kit::Value::array();
  std::string comment;
  std::string score;
  std::string teacherName;  // the reviewer

  bool isReviewed() const { return !comment.empty() || !score.empty(); }
};

}  // namespace school
