/*
 * Pulls one named array out of a seed file's top-level JSON object, and reads a seeded message's
 * age. A file that cannot be opened counts as an empty array. Bad JSON, a value that is not an
 * object, or a key that does not hold an array fails with the file's path.
 */
#include "server/relay/SeedArray.h"

#include <fstream>
#include <string>

#include "server/SchoolError.h"

namespace school {

kit::Result<kit::Value> readSeedArray(const std::filesystem::path& file, const char* key) {
  std::ifstream in(file);
  if (!in) return kit::Value::array();
  const auto fail = [&](const std::string& why) { return kit::failure(schoolError(file.string() + ": " + why)); };
  // Parsing without exceptions gives a discarded value for bad JSON, which is no object, so a
  // malformed file ends in the same failure as a top-level array.
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  if (!json.is_object()) return fail("not a JSON object");
  kit::Value array = json.value(key, kit::Value::array());
  if (!array.is_array()) return fail("\"" + std::string(key) + "\" is not an array");
  return array;
}

std::optional<std::chrono::milliseconds> seedMessageAge(const kit::Value& message) {
  const auto minutes = message.find("minutes_ago");
  if (minutes == message.end()) return std::chrono::milliseconds(0);
  // A negative number, or a text such as "5", is not unsigned and is refused; 90 gives 90 minutes,
  // 5,400,000 ms.
  if (!minutes->is_number_unsigned()) return std::nullopt;
  return std::chrono::minutes(minutes->get<std::uint32_t>());
}

}  // namespace school
