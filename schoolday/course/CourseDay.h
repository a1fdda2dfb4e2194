#pragma once

#include <optional>
#include <string>

// One day of a course week.
struct CourseDay {
  std::string date;
  std::string shang;  // the morning's courses
  std::string xia;    // the afternoon's courses
  std::string shang_img;
  std::string xia_img;
  // The parent-child task's text, when the day has a task.
  std::optional<std::string> homework;
};
