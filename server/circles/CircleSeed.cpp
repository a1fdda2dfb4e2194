/*
 * Turns the circle seed file into posts, comments and praises, and fills an empty circle book from
 * them. read passes the file to feed_seed::readFile with seedFrom, which builds each post from its
 * row, dates it through seedDate relative to now, and gathers its reactions. openBook inserts all
 * three lists in one call, and only into an empty book.
 */
#include "server/circles/CircleSeed.h"

#include <string>
#include <utility>

#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/circles/CircleBook.h"
#include "server/circles/FeedSeed.h"
#include "server/seed/SeedDates.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

// Throws the value's exception for a missing or mistyped field.
kit::Result<CircleSeed> seedFrom(const kit::Value& json, double now) {
  CircleSeed seed;
  // Every post takes the one kindergarten id given at the top of the file.
  const RecordId kindergartenId = json.at("kindergarten_id").get<RecordId>();
  for (const auto& row : json.at("posts")) {
    CirclePost post;
    post.id = row.at("id").get<RecordId>();
    post.categ = row.at("categ").get<std::string>();
    post.kindergartenId = kindergartenId;
    // A missing class_id or content falls back to 0 or empty text instead of throwing as the at()
    // fields do.
    post.classId = row.value("class_id", RecordId{0});
    post.authorId = row.at("author").get<RecordId>();
    post.content = row.value("content", "");
    post.piclist = feed_seed::mediaOf(row);
    post.source = row.at("source").get<std::string>();
    const auto addedAt = seedDate(now, row.at("days_ago").get<int>(), row.at("time").get<std::string>());
    // One bad day or time fails the whole read, so no partial seed is returned.
    if (!addedAt) return kit::failure(schoolError("circle post " + std::to_string(post.id) + " has a bad time"));
    post.addedAt = *addedAt;
    // Reactions are dated from the post's time, so addedAt must be set first.
    feed_seed::readResponses(row, post.id, post.addedAt, seed.praises, seed.comments);
    seed.posts.push_back(std::move(post));
  }
  return seed;
}

}  // namespace

kit::Result<CircleSeed> CircleSeed::read(const std::filesystem::path& file, double now) {
  return feed_seed::readFile(file, "circle", now, seedFrom);
}

kit::Result<std::unique_ptr<CircleBook>> CircleSeed::openBook(SchoolDatabase& database,
                                                              const std::filesystem::path& seedFile, double now) {
  auto book = std::make_unique<CircleBook>(database);
  // A book that already has posts, or a missing seed file, is returned as it is; neither counts as
  // an error.
  if (!book->isEmpty() || !std::filesystem::exists(seedFile)) return book;
  const auto seed = KIT_TRY(read(seedFile, now));
  if (!book->insert(seed.posts, seed.comments, seed.praises)) {
    return kit::failure(schoolError("cannot write the demo circles into " + database.file().string()));
  }
  return book;
}

}  // namespace school
