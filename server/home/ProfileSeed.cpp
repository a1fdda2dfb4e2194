/*
 * Reads the demo seed file into a ProfileSeed of kin rows, extra fields and cards for
 * ProfileRoutes::open. read opens and parses the file and hands only a JSON object to seedFrom.
 * The exception from a missing or mistyped field becomes a failure naming the file.
 */
#include "server/home/ProfileSeed.h"

#include <fstream>
#include <string>

#include "kit/foundation/Value.h"
#include "server/SchoolError.h"

namespace school {
namespace {

// Throws the value's exception for a missing or mistyped field.
ProfileSeed seedFrom(const kit::Value& json) {
  ProfileSeed seed;
  for (const auto& row : json.at("kin")) {
    // Any role other than "relative", a misspelled one included, becomes a parent.
    const KinRole role = row.at("role").get<std::string>() == "relative" ? KinRole::relative : KinRole::parent;
    seed.kin.push_back({row.at("account_id").get<RecordId>(), row.at("kid_id").get<RecordId>(), role,
                        row.at("relation").get<std::string>()});
  }
  for (const auto& row : json.at("extras")) {
    seed.extras.push_back({row.at("account_id").get<RecordId>(), row.value("sms_tel", ""), row.value("job", "")});
  }
  // Cards get ids 1, 2, 3 and so on in file order, since the file carries none.
  RecordId id = 0;
  for (const auto& row : json.at("cards")) {
    seed.cards.push_back({++id, row.at("account_id").get<RecordId>(), row.at("no").get<std::string>()});
  }
  return seed;
}

}  // namespace

kit::Result<ProfileSeed> ProfileSeed::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the profile seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  try {
    if (json.is_object()) return seedFrom(json);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the profile seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the profile seed file " + file.string() + " is not a JSON object"));
}

}  // namespace school
