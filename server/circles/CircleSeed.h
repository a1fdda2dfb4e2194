#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/circles/Circle.h"

namespace school {

class SchoolDatabase;

class CircleBook;

// The demo circles of a new data folder. The file dates each post by days before today and a
// time of day, its comments and praises by minutes after the post; comment and praise ids follow
// the file's order. The dates are fixed when the book is first filled.
struct CircleSeed {
  std::vector<CirclePost> posts;
  std::vector<CircleComment> comments;
  std::vector<CirclePraise> praises;

  static kit::Result<CircleSeed> read(const std::filesystem::path& file, double now);

  // Opens the book; an empty one gets the seed file's circles when there is one (a
  // test's or a school's own seed may come without).
  static kit::Result<std::unique_ptr<CircleBook>> openBook(SchoolDatabase& database,
                                                           const std::filesystem::path& seedFile, double now);
};

}  // namespace school
