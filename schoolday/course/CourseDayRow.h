#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// One day of a course week: its card with the morning's and the afternoon's courses and, when the
// day has one, its parent-child task.
class CourseDayRow {
 public:
  static std::shared_ptr<kit::View> build(const kit::Value& day, double width, bool firstRow, const std::string& today);

 private:
  CourseDayRow() = delete;
};
