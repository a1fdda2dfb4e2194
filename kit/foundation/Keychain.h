#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "kit/foundation/Data.h"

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
  // Adds or replaces the item; answers whether it was stored.
  bool setPassword(const std::string& service, const std::string& account, const Data& secret);
  bool setPassword(const std::string& service, const std::string& account, const std::string& secret);
  // Answers whether the store no longer holds the item.
  bool remove(const std::string& service, const std::string& account);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace kit
