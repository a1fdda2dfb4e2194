#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/circles/Grow.h"

namespace school {

class SchoolDatabase;

class GrowBook;

// The demo growth records of a new data folder. The file dates each record by days before today
// and a time of day, or by a fixed "date"; its comments and praises by minutes after the record;
// comment and praise ids follow the file's order. The dates are fixed when the book is first
// filled.
struct GrowSeed {
  std::vector<GrowRecord> records;
  std::vector<GrowComment> comments;
  std::vector<GrowPraise> praises;

  static kit::Result<GrowSeed> read(const std::filesystem::path& file, double now);

  // Opens the book; an empty one gets the seed file's records when there is
  // one (a test's or a school's own seed may come without).
  static kit::Result<std::unique_ptr<GrowBook>> openBook(SchoolDatabase& database,
                                                         const std::filesystem::path& seedFile, double now);
};

}  // namespace school
