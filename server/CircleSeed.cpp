/*
 * Reads a JSON seed of demo circle posts and turns it into posts, comments and praises dated
 * relative to `now`, then writes them into a circle data file only if that file is still empty.
 * Post ids come from the file, while comment ids and praise ids are each numbered 1, 2, 3 and so
 * on across the whole file, in reading order. A missing or mistyped field throws inside seedFrom,
 * and read turns that into a failure that names the file.
 */
#include "server/CircleSeed.h"

#include <fstream>

#include "kit/foundation/Value.h"
#include "server/CircleBook.h"
#include "server/SchoolError.h"
#include "server/SeedDates.h"

namespace school {
namespace {

constexpr double kMinute = 60;

// The video comes first as type 1, then each photo as type 0, in the file's order. One video and
// two photos give three entries with the video first; a row with neither gives an empty array.
kit::Value mediaOf(const kit::Value& row) {
  kit::Value media = kit::Value::array();
  if (row.contains("video")) media.push_back({{"type", 1}, {"res", row.at("video").get<std::string>()}});
  for (const auto& photo : row.value("photos", kit::Value::array())) {
    media.push_back({{"type", 0}, {"res", photo.get<std::string>()}});
  }
  return media;
}

// Throws the value's exception for a missing or mistyped field.
kit::Result<CircleSeed> seedFrom(const kit::Value& json, double now) {
  CircleSeed seed;
  // Every post takes the file's single kindergarten id.
  const RecordId kindergartenId = json.at("kindergarten_id").get<RecordId>();
  for (const auto& row : json.at("posts")) {
    CirclePost post;
    post.id = row.at("id").get<RecordId>();
    post.categ = row.at("categ").get<std::string>();
    post.kindergartenId = kindergartenId;
    // A post without class_id gets 0.
    post.classId = row.value("class_id", RecordId{0});
    post.authorId = row.at("author").get<RecordId>();
    post.content = row.value("content", "");
    post.piclist = mediaOf(row);
    post.source = row.at("source").get<std::string>();
    // seedDate places the post days_ago days before `now` at the given time of day; a time it
    // cannot use fails the whole seed and names the post.
    const auto addedAt = seedDate(now, row.at("days_ago").get<int>(), row.at("time").get<std::string>());
    if (!addedAt) return kit::failure(schoolError("circle post " + std::to_string(post.id) + " has a bad time"));
    post.addedAt = *addedAt;
    double praisedAt = post.addedAt;  // a minute apart, in the file's order
    for (const auto& praiser : row.value("praised_by", kit::Value::array())) {
      // A post at T praised by three accounts gets praises at T+60, T+120 and T+180.
      praisedAt += kMinute;
      // The id is the number of praises so far plus one, so the numbering runs on across posts
      // instead of starting again at each post.
      seed.praises.push_back(
          {static_cast<RecordId>(seed.praises.size()) + 1, post.id, praiser.get<RecordId>(), praisedAt});
    }
    // Each comment falls its `minutes` after the post: 2.5 means 150 seconds later. A missing
    // reply_to gives 0.
    for (const auto& line : row.value("comments", kit::Value::array())) {
      seed.comments.push_back({static_cast<RecordId>(seed.comments.size()) + 1, post.id,
                               line.at("author").get<RecordId>(), line.value("reply_to", RecordId{0}),
                               line.at("content").get<std::string>(),
                               post.addedAt + line.at("minutes").get<double>() * kMinute});
    }
    seed.posts.push_back(std::move(post));
  }
  return seed;
}

}  // namespace

// An unreadable file fails at once. Any parsed result that is not a JSON object ends in the last
// failure.
kit::Result<CircleSeed> CircleSeed::read(const std::filesystem::path& file, double now) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the circle seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  try {
    // Only the field errors that seedFrom throws are caught here.
    if (json.is_object()) return seedFrom(json, now);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the circle seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the circle seed file " + file.string() + " is not a JSON object"));
}

kit::Result<std::unique_ptr<CircleBook>> CircleSeed::openBook(const std::filesystem::path& dataFile,
                                                              const std::filesystem::path& seedFile, double now) {
  auto book = CircleBook::open(dataFile);
  if (!book) return kit::failure(schoolError("cannot open the data file " + dataFile.string()));
  // Only an empty book is seeded, so a restart never adds the demo posts a second time; an absent
  // seed file is not an error, and the empty book is returned.
  if (!book->isEmpty() || !std::filesystem::exists(seedFile)) return book;
  const auto seed = read(seedFile, now);
  if (!seed) return kit::failure(seed.error());
  // insert rolls back its own rows when the save fails, so this failure leaves the file empty.
  if (!book->insert(seed->posts, seed->comments, seed->praises)) {
    return kit::failure(schoolError("cannot write the demo circles into " + dataFile.string()));
  }
  return book;
}

}  // namespace school
