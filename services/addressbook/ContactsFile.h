#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "kit/foundation/Result.h"
#include "services/AddressBook.h"

namespace services {

// The address book's file in the home folder: a JSON array of people,
// [{"first_name": "", "last_name": "", "phones": ["..."]}].
class ContactsFile {
 public:
  static constexpr const char* fileName = "Contacts.json";
  static constexpr const char* errorDomain = "AddressBook";

  ContactsFile() = delete;

  // A missing file is an empty address book; a damaged one is an error that names the file.
  static kit::Result<std::vector<Person>> read(const std::filesystem::path& file);
  static kit::Result<std::vector<Person>> parse(std::string_view text);
};

}  // namespace services
