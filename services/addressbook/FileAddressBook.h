#pragma once

#include <filesystem>
#include <memory>

#include "services/AddressBook.h"

namespace kit {
class DispatchQueue;
}

namespace services {

// The address book kept in a file (ContactsFile), read on a serial queue. Its permission starts
// not yet asked; what the person answers when asked, and the permission itself, are settable,
// as a phone's settings would change them.
class FileAddressBook final : public AddressBook {
 public:
  explicit FileAddressBook(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }
  void setAuthorizationStatus(AddressBookAuthorization status) { status_ = status; }
  void setAnswerWhenAsked(bool grants) { grantsWhenAsked_ = grants; }

  AddressBookAuthorization authorizationStatus() const override { return status_; }
  void requestAccess(AccessCompletion completion) override;
  void loadPeople(PeopleCompletion completion) override;

 private:
  std::filesystem::path file_;
  AddressBookAuthorization status_ = AddressBookAuthorization::notDetermined;
  bool grantsWhenAsked_ = true;
  std::shared_ptr<kit::DispatchQueue> queue_;
};

}  // namespace services
