#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace kit {

// The texts shown to the user, by key, from the bundle's one strings file "Localizable.json":
// a JSON object of key → text. A key the table lacks reads as itself, as the platform did.
class LocalizedStrings {
 public:
  // The table in `file`; empty, so that every key reads as itself, when the file is missing or
  // not a JSON object. Entries whose value is not a text are left out.
  static LocalizedStrings fromFile(const std::filesystem::path& file);
  // The bundle's table, read on first use and kept for the life of the process.
  static const LocalizedStrings& main();

  // The text for `key`, or `key` itself when the table has none.
  std::string text(const std::string& key) const;
  std::size_t count() const { return texts_.size(); }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// The bundle's text for `key`, or `key` itself.
std::string localizedString(const std::string& key);

}  // namespace kit
