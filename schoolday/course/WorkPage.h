#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schoolday/course/CourseWork.h"

// A page of the class's parent-child tasks, and where the list goes on.
struct WorkPage {
  // Stored, in server order.
  std::vector<CourseWork> works;
  // Sent back with the next page.
  std::string refresh_time;
  // Whether more pages follow; nothing when the reply does not say.
  std::optional<bool> isNext;
};
