/*
 * Turns the address-book file into people. `read` loads the bytes and treats a missing file as an
 * empty list. It wraps any other read or parse failure in a message that names the file. `parse`
 * requires a JSON array of objects and builds each person from the name fields and the phone
 * strings.
 */
#include "services/addressbook/ContactsFile.h"

#include <string>

#include "kit/foundation/Files.h"
#include "kit/foundation/JsonParse.h"
#include "kit/foundation/PosixError.h"
#include "kit/foundation/Value.h"

namespace services {
namespace {

// Every failure is prefixed the same way; `read` adds the path, giving e.g. "The address book
// cannot be read: /home/Contacts.json: not a JSON array of people".
kit::Error damaged(const std::string& why) {
  return kit::Error::described(ContactsFile::errorDomain, "The address book cannot be read: " + why);
}

// A missing or non-string field reads as empty, so an entry without "first_name" still loads.
std::string textField(const kit::Value& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

kit::Result<std::vector<Person>> ContactsFile::read(const std::filesystem::path& file) {
  const auto bytes = kit::readFileOrError(file);
  if (!bytes) {
    // No such file means nothing saved yet, not damage, so the result is an empty list rather than
    // an error.
    if (kit::isPosixError(bytes.error(), std::errc::no_such_file_or_directory)) return std::vector<Person>{};
    return kit::failure(damaged(file.string() + ": " + bytes.error().description));
  }
  auto people = parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!people.ok()) return kit::failure(damaged(file.string() + ": " + people.error().description));
  return people;
}

kit::Result<std::vector<Person>> ContactsFile::parse(std::string_view text) {
  const kit::Value root = kit::parseJson(text);
  // Any root other than an array fails the whole file, and so does a single non-object entry
  // below: bad entries are not skipped.
  if (!root.is_array()) return kit::failure(kit::Error::described(errorDomain, "not a JSON array of people"));
  std::vector<Person> people;
  for (const auto& entry : root) {
    if (!entry.is_object()) return kit::failure(kit::Error::described(errorDomain, "an entry is not an object"));
    Person person{textField(entry, "first_name"), textField(entry, "last_name"), {}};
    const auto phones = entry.find("phones");
    // A missing or non-array "phones" leaves the list empty. Non-string items are skipped, so
    // ["123", 4] gives one number.
    if (phones != entry.end() && phones->is_array()) {
      for (const auto& phone : *phones) {
        if (phone.is_string()) person.phoneNumbers.push_back(phone.get<std::string>());
      }
    }
    people.push_back(std::move(person));
  }
  return people;
}

}  // namespace services
