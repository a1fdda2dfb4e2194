#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/schoolday/Course.h"

namespace kit {
class EntityDescription;
}

namespace school {

class MediaAddresses;
class SchoolDatabase;

// One page of a class's tasks, each with the reader's own answer.
struct HomeworkPage {
  kit::Value rows = kit::Value::array();
  bool hasNext = false;
};

enum class AnswerOutcome { added, alreadyAnswered, failed };
enum class DeleteOutcome { deleted, notFound, notOwn, reviewed, failed };

// The course and menu weeks, the parent-child tasks and their answers.
class CourseBook {
 public:
  static constexpr int kTaskPageSize = 10;

  explicit CourseBook(SchoolDatabase& database);
  ~CourseBook();
  CourseBook(const CourseBook&) = delete;
  CourseBook& operator=(const CourseBook&) = delete;

  bool isEmpty() const;
  kit::Result<void> insert(const std::vector<SchoolWeek>& weeks, const std::vector<Homework>& tasks,
                           const std::vector<HomeworkAnswer>& answers);

  // The week's rows; empty when nothing was published for it.
  kit::Value week(WeekKind kind, RecordId kindergartenId, const std::string& monday) const;

  // A class's tasks added no later than `listedAt`, newest first, page counted from 1; their media
  // addressed for the reader.
  HomeworkPage tasks(RecordId classId, RecordId readerId, double listedAt, long long page,
                     const MediaAddresses& media) const;
  std::optional<Homework> homework(RecordId id) const;

  // One answer per task and account, decided under the book's lock; the stored answer, id given.
  AnswerOutcome addAnswer(HomeworkAnswer& answer);
  // Only the answer's own account deletes it, and only before the teacher reviewed it.
  DeleteOutcome deleteAnswer(RecordId answerId, RecordId accountId);

  // The answer as the application's task records hold it under "replay".
  static kit::Value answerJson(const HomeworkAnswer& answer, const MediaAddresses& media);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
