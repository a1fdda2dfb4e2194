#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// A cached parent-child task with the current user's answer ("replay"). One row per task id on the
// device, taken over by whichever user saved it last and read by the current user only. Main
// thread only; every change is saved at once.
//
// A CourseWork is a handle on one live store row.
class CourseWork {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a task dictionary of the task list, by its "id".
  static CourseWork saveHomeWork(const kit::Value& task);
  // The current user's cached tasks, by "add_time" newest first.
  static std::vector<CourseWork> cachedWorks();
  // Stars a review's score earns: one per whole 20 points, none below 20.
  static int starCount(const kit::Value& score);

  explicit CourseWork(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::int64_t id() const;
  std::string add_time() const;
  std::string date() const;
  std::string content() const;
  std::string teacher_name() const;
  kit::Value piclist() const;  // [{"res": path}]
  kit::Value replay() const;   // the answer, or an empty value when there is none

  // Whether the user has answered: the answer is a dictionary with entries.
  bool hasAnswer() const;
  // Whether the teacher reviewed the answer: both its comment and its score are given.
  bool isReviewed() const;
  void setReplay(const kit::Value& answer) const;

 private:
  std::shared_ptr<kit::Row> row_;
};
