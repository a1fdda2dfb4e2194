/*
 * Reads the demo growth file and fills an empty GrowBook from it. seedFrom turns each row into a
 * GrowRecord and dates it through addedAtOf. It passes the row to the feed_seed helpers for its
 * media, comments and praises. openBook fills only a book that is empty, and only when the seed
 * file exists.
 */
#include "server/circles/GrowSeed.h"

#include <optional>
#include <string>
#include <utility>

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/circles/FeedSeed.h"
#include "server/circles/GrowBook.h"
#include "server/seed/SeedDates.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

std::optional<double> addedAtOf(const kit::Value& row, double now) {
  // A "date" field takes precedence over "days_ago" and "time". A date that does not parse gives
  // no value.
  if (row.contains("date")) return kit::DateFormatter().dateFromString(row.at("date").get<std::string>());
  return seedDate(now, row.at("days_ago").get<int>(), row.at("time").get<std::string>());
}

// Throws the value's exception for a missing or mistyped field.
kit::Result<GrowSeed> seedFrom(const kit::Value& json, double now) {
  GrowSeed seed;
  // The kindergarten is read once from the top of the file and applied to every record.
  const RecordId kindergartenId = json.at("kindergarten_id").get<RecordId>();
  for (const auto& row : json.at("records")) {
    GrowRecord record;
    record.id = row.at("id").get<RecordId>();
    record.kindergartenId = kindergartenId;
    record.classId = row.at("class_id").get<RecordId>();
    record.kidId = row.at("kid").get<RecordId>();
    record.authorId = row.at("author").get<RecordId>();
    // Content, height and weight default to empty texts.
    record.content = row.value("content", "");
    record.piclist = feed_seed::mediaOf(row);
    record.height = row.value("height", "");
    record.weight = row.value("weight", "");
    const auto addedAt = addedAtOf(row, now);
    // One badly dated record stops the whole seed, so nothing is filled from it.
    if (!addedAt) return kit::failure(schoolError("growth record " + std::to_string(record.id) + " has a bad time"));
    record.addedAt = *addedAt;
    // Comments and praises are dated from the record's time, so it has to be set first.
    feed_seed::readResponses(row, record.id, record.addedAt, seed.praises, seed.comments);
    seed.records.push_back(std::move(record));
  }
  return seed;
}

}  // namespace

kit::Result<GrowSeed> GrowSeed::read(const std::filesystem::path& file, double now) {
  return feed_seed::readFile(file, "growth", now, seedFrom);
}

kit::Result<std::unique_ptr<GrowBook>> GrowSeed::openBook(SchoolDatabase& database,
                                                          const std::filesystem::path& seedFile, double now) {
  auto book = std::make_unique<GrowBook>(database);
  // A book that already holds data is left unchanged, which keeps the first fill's dates. A
  // missing seed file gives an empty book, not an error.
  if (!book->isEmpty() || !std::filesystem::exists(seedFile)) return book;
  const auto seed = KIT_TRY(read(seedFile, now));
  // A failed write becomes an error naming the database file.
  if (!book->insert(seed.records, seed.comments, seed.praises)) {
    return kit::failure(schoolError("cannot write the demo growth records into " + database.file().string()));
  }
  return book;
}

}  // namespace school
