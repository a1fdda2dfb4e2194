/*
 * Builds the demo notices and read marks from a JSON seed file, dating each notice relative to the
 * time passed in. The kindergarten, adder and publisher name given once at the top apply to every
 * notice. Each "read" entry expands into one mark per listed notice for its account. A missing or
 * mistyped field throws the value's exception, which read turns into a failure naming the file.
 */
#include "server/home/NoticeSeed.h"

#include <fstream>

#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/seed/SeedDates.h"

namespace school {
namespace {

// Throws the value's exception for a missing or mistyped field.
kit::Result<NoticeSeed> seedFrom(const kit::Value& json, double now) {
  NoticeSeed seed;
  const RecordId kindergartenId = json.at("kindergarten_id").get<RecordId>();
  const std::string adderId = json.at("adder_id").get<std::string>();
  const std::string addUser = json.at("add_user").get<std::string>();
  for (const auto& row : json.at("notices")) {
    Notice notice;
    notice.id = row.at("id").get<RecordId>();
    notice.kindergartenId = kindergartenId;
    notice.title = row.at("title").get<std::string>();
    notice.content = row.at("content").get<std::string>();
    // seedDate combines the current time, a day offset and a time-of-day text. A time it rejects
    // fails the whole seed, with the notice's id in the message.
    const auto addedAt = seedDate(now, row.at("days_ago").get<int>(), row.at("time").get<std::string>());
    if (!addedAt) return kit::failure(schoolError("notice " + std::to_string(notice.id) + " has a bad time"));
    notice.addedAt = *addedAt;
    notice.adderId = adderId;
    notice.addUser = addUser;
    // The optional fields default to 0, while state keeps the Notice default.
    notice.isTop = row.value("is_top", 0);
    notice.sort = row.value("sort", 0);
    notice.level = row.value("level", 0);
    seed.notices.push_back(std::move(notice));
  }
  for (const auto& row : json.at("read")) {
    for (const auto& noticeId : row.at("notices")) {
      // A "read" entry listing notices 3 and 4 for one account yields two marks.
      seed.reads.push_back({noticeId.get<RecordId>(), row.at("account_id").get<RecordId>()});
    }
  }
  return seed;
}

}  // namespace

kit::Result<NoticeSeed> NoticeSeed::read(const std::filesystem::path& file, double now) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the notice seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  try {
    // A document that is not an object skips the return here and falls to the failure after the
    // try.
    if (json.is_object()) return seedFrom(json, now);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the notice seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the notice seed file " + file.string() + " is not a JSON object"));
}

}  // namespace school
