#pragma once

#include <filesystem>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/schoolday/Course.h"
#include "server/seed/SeedFile.h"

namespace school {

class CourseBook;
class MediaFolder;

// The demo weeks and tasks of a new data folder, dated from `now`: this week and the next as day
// rows, last week as pictures, weeks further on empty; twelve tasks, one a day back from today,
// two of them answered by the demo parent and one of those reviewed.
struct CourseSeed {
  std::vector<SchoolWeek> weeks;
  std::vector<Homework> tasks;
  std::vector<HomeworkAnswer> answers;
  std::vector<SeedPicture> pictures;

  static kit::Result<CourseSeed> read(const std::filesystem::path& file, double now);
  // Fills an empty book from the file and draws its pictures; a missing file plants nothing.
  static kit::Result<void> plant(CourseBook& book, const std::filesystem::path& file, double now, MediaFolder& media);
};

}  // namespace school
