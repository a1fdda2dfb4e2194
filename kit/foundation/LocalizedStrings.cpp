/*
 * Loads a flat JSON object of texts from a file into a key-to-text map; text answers the key
 * itself for any key it does not hold.
 */
#include "kit/foundation/LocalizedStrings.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"

namespace kit {

namespace {

constexpr const char* kStringsFileName = "Localizable.json";

}  // namespace

LocalizedStrings LocalizedStrings::fromFile(const std::filesystem::path& file) {
  LocalizedStrings strings;
  const auto bytes = readFileOrError(file);
  // An unreadable file, or one that is not a JSON object, is logged and leaves the table empty, so
  // every lookup falls back to its key.
  if (!bytes) {
    log("localized strings: cannot read ", file.string(), ": ", bytes.error().description);
    return strings;
  }
  const Value table = Value::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!table.is_object()) {
    log("localized strings: ", file.string(), " is not a JSON object of texts");
    return strings;
  }
  for (const auto& [key, value] : table.items()) {
    if (value.is_string()) {
      strings.texts_.emplace(key, value.get<std::string>());
    } else {
      log("localized strings: the value of \"", key, "\" in ", file.string(), " is not a text");
    }
  }
  return strings;
}

const LocalizedStrings& LocalizedStrings::main() {
  // Loaded once, on the first call, from the bundle's resource folder; later changes to the file
  // are not seen.
  static const LocalizedStrings bundleStrings = fromFile(Bundle::resourcePath() / kStringsFileName);
  return bundleStrings;
}

std::string LocalizedStrings::text(const std::string& key) const {
  const auto found = texts_.find(key);
  // Example: with no entry for "Cancel", text answers "Cancel".
  return found == texts_.end() ? key : found->second;
}

std::string localizedString(const std::string& key) { return LocalizedStrings::main().text(key); }

}  // namespace kit
