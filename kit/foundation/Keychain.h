#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"

namespace kit {

// Generic password items (service + account → secret bytes) in a file outside the application's
// home folder, mode 0600, so the items survive removing the home folder.
class Keychain {
 public:
  // $POMARU_KEYCHAIN, else $XDG_CONFIG_HOME/pomaru/keychain.json, else ~/.config/pomaru/keychain.json;
  // read at every call.
  static Keychain standard();
  static std::filesystem::path defaultFile();

  explicit Keychain(std::filesystem::path file);

  std::optional<Data> password(const std::string& service, const std::string& account) const;
  std::optional<std::string> passwordString(const std::string& service, const std::string& account) const;
  // Adds or replaces the item, or answers why it was not stored.
  Result<void> setPassword(const std::string& service, const std::string& account, const Data& secret);
  Result<void> setPassword(const std::string& service, const std::string& account, const std::string& secret);
  // Success when the store no longer holds the item.
  Result<void> remove(const std::string& service, const std::string& account);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace kit
