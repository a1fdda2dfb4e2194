#include "tests/e2e/TwinLogin.h"

#include <stdexcept>
#include <string>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/Value.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The defaults are held in memory, so they are set key by key rather than copied as a file.
void takeDefaults(const fs::path& file) {
  const auto contents = kit::readFile(file);
  if (!contents) throw std::runtime_error("the window's user defaults do not read: " + file.string());
  const kit::Value values = kit::Value::parse(kit::stringFromData(*contents));
  kit::UserDefaults& defaults = kit::UserDefaults::standard();
  for (const auto& [key, value] : values.items()) defaults.set(key, value);
  if (!defaults.synchronize()) throw std::runtime_error("the window's user defaults do not write");
}

// The documents the screens read beside the defaults (the adverts of the feeds' headers).
void takeDocuments(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), kit::AppPaths::documents() / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

void shareLoginWithTwins(const fs::path& deviceHome, const fs::path& deviceKeychain) {
  const fs::path preferences = deviceHome / kit::AppPaths::preferences().lexically_relative(kit::AppPaths::home());
  takeDefaults(preferences / (kit::Bundle::bundleIdentifier() + ".json"));
  takeDocuments(deviceHome / kit::AppPaths::documents().lexically_relative(kit::AppPaths::home()));
  // The device id the login was made with signs the twins' requests too.
  fs::copy_file(deviceKeychain, kit::Keychain::defaultFile(), fs::copy_options::overwrite_existing);
}

}  // namespace e2e
