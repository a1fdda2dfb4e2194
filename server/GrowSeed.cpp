/*
 * Turns a JSON seed file of demo growth records into records, comments and praises, and writes
 * them into a growth book only when the book is empty and the seed file exists. read opens and
 * parses the file; seedFrom walks each record, deriving its time and media list and appending its
 * praises and comments to lists shared by the whole file. openBook ties the two together, so a
 * book that already holds data is not seeded again.
 */
#include "server/GrowSeed.h"

#include <fstream>
#include <optional>
#include <string>

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Value.h"
#include "server/GrowBook.h"
#include "server/SchoolError.h"
#include "server/SeedDates.h"

namespace school {
namespace {

constexpr double kMinute = 60;

// A video, if present, comes first with type 1, followed by each photo with type 0 in file order;
// a row with a video and photos [a, b] yields three entries.
kit::Value mediaOf(const kit::Value& row) {
  kit::Value media = kit::Value::array();
  if (row.contains("video")) media.push_back({{"type", 1}, {"res", row.at("video").get<std::string>()}});
  for (const auto& photo : row.value("photos", kit::Value::array())) {
    media.push_back({{"type", 0}, {"res", photo.get<std::string>()}});
  }
  return media;
}

std::optional<double> addedAtOf(const kit::Value& row, double now) {
  // An explicit date takes precedence over days_ago and time; either path can yield no value,
  // which seedFrom reports as a bad time.
  if (row.contains("date")) return kit::DateFormatter().dateFromString(row.at("date").get<std::string>());
  return seedDate(now, row.at("days_ago").get<int>(), row.at("time").get<std::string>());
}

// Throws the value's exception for a missing or mistyped field.
kit::Result<GrowSeed> seedFrom(const kit::Value& json, double now) {
  GrowSeed seed;
  // One kindergarten id at the top of the file applies to every record.
  const RecordId kindergartenId = json.at("kindergarten_id").get<RecordId>();
  for (const auto& row : json.at("records")) {
    GrowRecord record;
    record.id = row.at("id").get<RecordId>();
    record.kindergartenId = kindergartenId;
    record.classId = row.at("class_id").get<RecordId>();
    record.kidId = row.at("kid").get<RecordId>();
    record.authorId = row.at("author").get<RecordId>();
    record.content = row.value("content", "");
    record.piclist = mediaOf(row);
    record.height = row.value("height", "");
    record.weight = row.value("weight", "");
    const auto addedAt = addedAtOf(row, now);
    if (!addedAt) return kit::failure(schoolError("growth record " + std::to_string(record.id) + " has a bad time"));
    record.addedAt = *addedAt;
    double praisedAt = record.addedAt;  // a minute apart, in the file's order
    for (const auto& praiser : row.value("praised_by", kit::Value::array())) {
      // A record at 1000 praised by three accounts gets praises at 1060, 1120 and 1180.
      praisedAt += kMinute;
      seed.praises.push_back(
          {static_cast<RecordId>(seed.praises.size()) + 1, record.id, praiser.get<RecordId>(), praisedAt});
    }
    for (const auto& line : row.value("comments", kit::Value::array())) {
      // A comment's time is its offset in minutes after the record, so minutes 2.5 on a record at
      // 1000 gives 1150; reply_to defaults to 0.
      seed.comments.push_back({static_cast<RecordId>(seed.comments.size()) + 1, record.id,
                               line.at("author").get<RecordId>(), line.value("reply_to", RecordId{0}),
                               line.at("content").get<std::string>(),
                               record.addedAt + line.at("minutes").get<double>() * kMinute});
    }
    seed.records.push_back(std::move(record));
  }
  return seed;
}

}  // namespace

kit::Result<GrowSeed> GrowSeed::read(const std::filesystem::path& file, double now) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the growth seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  // Missing or mistyped fields make at() and get throw, and the catch turns that into a failure
  // carrying the exception's text.
  try {
    if (json.is_object()) return seedFrom(json, now);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the growth seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the growth seed file " + file.string() + " is not a JSON object"));
}

kit::Result<std::unique_ptr<GrowBook>> GrowSeed::openBook(const std::filesystem::path& dataFile,
                                                          const std::filesystem::path& seedFile, double now) {
  auto book = GrowBook::open(dataFile);
  if (!book) return kit::failure(schoolError("cannot open the data file " + dataFile.string()));
  // A book that already holds data, or a missing seed file, is returned as it is rather than
  // treated as an error.
  if (!book->isEmpty() || !std::filesystem::exists(seedFile)) return book;
  const auto seed = read(seedFile, now);
  if (!seed) return kit::failure(seed.error());
  if (!book->insert(seed->records, seed->comments, seed->praises)) {
    return kit::failure(schoolError("cannot write the demo growth records into " + dataFile.string()));
  }
  return book;
}

}  // namespace school
