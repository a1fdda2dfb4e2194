#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"

namespace services {

enum class AddressBookAuthorization { notDetermined, restricted, denied, authorized };

// One entry of the device's address book; phone numbers in the order the entry lists them.
struct Person {
  std::string firstName;
  std::string lastName;
  std::vector<std::string> phoneNumbers;

  friend bool operator==(const Person&, const Person&) = default;
};

// The device's contacts, behind the person's permission. Main thread only; every answer comes on
// the main run loop, never inside the call, and nothing waits on the main loop for it.
class AddressBook {
 public:
  // Whether access is granted, or the error when the question could not be asked.
  using AccessCompletion = std::function<void(const kit::Result<bool>& granted)>;
  using PeopleCompletion = std::function<void(kit::Result<std::vector<Person>> people)>;

  virtual ~AddressBook() = default;

  virtual AddressBookAuthorization authorizationStatus() const = 0;
  // Asks the person once; later calls answer with the choice made.
  virtual void requestAccess(AccessCompletion completion) = 0;
  // Everyone, in address-book order; refused without access.
  virtual void loadPeople(PeopleCompletion completion) = 0;
};

}  // namespace services
