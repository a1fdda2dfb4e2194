/*
 * Backs the address book with a file. The permission is held in this object, and asking settles
 * notDetermined from the configured answer. Once authorized, loading reads the file on the serial
 * queue and hands the result back through the main dispatch. `requestAccess` posts its answer to
 * the main run loop instead of calling the completion within the call.
 */
#include "services/addressbook/FileAddressBook.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"
#include "services/addressbook/ContactsFile.h"

namespace services {

FileAddressBook::FileAddressBook(std::filesystem::path file)
    : file_(std::move(file)), queue_(kit::DispatchQueue::serial("services.address-book")) {}

void FileAddressBook::requestAccess(AccessCompletion completion) {
  kit::assertMainThread("FileAddressBook::requestAccess");
  // Only the first ask decides. After that, each ask repeats the stored answer, including a status
  // set directly with `setAuthorizationStatus`.
  if (status_ == AddressBookAuthorization::notDetermined) {
    status_ = grantsWhenAsked_ ? AddressBookAuthorization::authorized : AddressBookAuthorization::denied;
  }
  const bool granted = status_ == AddressBookAuthorization::authorized;
  kit::RunLoop::main().post([completion = std::move(completion), granted] {
    if (completion) completion(granted);
  });
}

void FileAddressBook::loadPeople(PeopleCompletion completion) {
  kit::assertMainThread("FileAddressBook::loadPeople");
  // Both denied and not-yet-asked fail here; `loadPeople` never prompts, so callers must go
  // through `requestAccess` first.
  if (status_ != AddressBookAuthorization::authorized) {
    kit::RunLoop::main().post([completion = std::move(completion)] {
      if (completion) {
        completion(kit::failure(kit::Error::described(ContactsFile::errorDomain, "No access to the address book")));
      }
    });
    return;
  }
  // The queued work captures a copy of the path, not `this`, so it does not depend on the address
  // book still existing when it runs.
  queue_->async([file = file_, completion = std::move(completion)]() mutable {
    auto people = ContactsFile::read(file);
    kit::dispatchMain([completion = std::move(completion), people = std::move(people)]() mutable {
      if (completion) completion(std::move(people));
    });
  });
}

}  // namespace services
