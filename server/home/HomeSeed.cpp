/*
 * Turns the home seed file into a HomeSeed, keeping its "adverts" object as it stands and handing
 * its "system_messages" array to SystemMessageSeed::parse. Any failure names the file.
 */
#include "server/home/HomeSeed.h"

#include <fstream>
#include <string>
#include <utility>

#include "server/SchoolError.h"

namespace school {

kit::Result<HomeSeed> HomeSeed::read(const std::filesystem::path& file) {
  HomeSeed seed;
  std::ifstream in(file);
  // A file that cannot be opened, whether missing or not, gives the empty seed rather than an
  // error.
  if (!in) return seed;
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  const auto fail = [&](const std::string& why) { return kit::failure(schoolError(file.string() + ": " + why)); };
  if (!json.is_object()) return fail("not a JSON object");
  const kit::Value adverts = json.value("adverts", kit::Value::object());
  if (!adverts.is_object()) return fail("\"adverts\" is not an object");
  seed.adverts = adverts;
  seed.systemMessages =
      KIT_TRY(SystemMessageSeed::parse(json.value("system_messages", kit::Value::array()), file.string()));
  return seed;
}

}  // namespace school
