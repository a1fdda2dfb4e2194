#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/store/SchoolRecords.h"

// Reading a feed's seed file: its items' media, the praises and comments under each item, and the
// file itself with its faults told by name.
namespace school::feed_seed {

// A row's video first, then its photos, as the feed's media list.
kit::Value mediaOf(const kit::Value& row);

// The praises a minute apart after the item and the comments at their minutes after it, both in the
// file's order with ids counting on from those already read. Throws the value's exception for a
// missing or mistyped field.
template <typename Praise, typename Comment>
void readResponses(const kit::Value& row, RecordId itemId, double addedAt, std::vector<Praise>& praises,
                   std::vector<Comment>& comments) {
  constexpr double kMinute = 60;
  double praisedAt = addedAt;
  for (const auto& praiser : row.value("praised_by", kit::Value::array())) {
    praisedAt += kMinute;
    praises.push_back({static_cast<RecordId>(praises.size()) + 1, itemId, praiser.get<RecordId>(), praisedAt});
  }
  for (const auto& line : row.value("comments", kit::Value::array())) {
    comments.push_back({static_cast<RecordId>(comments.size()) + 1, itemId, line.at("author").get<RecordId>(),
                        line.value("reply_to", RecordId{0}), line.at("content").get<std::string>(),
                        addedAt + line.at("minutes").get<double>() * kMinute});
  }
}

// Reads the seed file named by `kind` ("circle", "growth") through `seedFrom`, which may throw the
// value's exception for a missing or mistyped field.
template <typename Seed>
kit::Result<Seed> readFile(const std::filesystem::path& file, const std::string& kind, double now,
                           kit::Result<Seed> (*seedFrom)(const kit::Value&, double)) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the " + kind + " seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  try {
    if (json.is_object()) return seedFrom(json, now);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(
        schoolError("the " + kind + " seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the " + kind + " seed file " + file.string() + " is not a JSON object"));
}

}  // namespace school::feed_seed
