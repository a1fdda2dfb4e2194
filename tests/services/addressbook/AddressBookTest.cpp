/*
 * Tests FileAddressBook, which reads contacts from a JSON file and asks for permission before
 * giving them out. requestAccess and loadPeople answer through callbacks on the main run loop and
 * not inside the call, so the helpers make the call and then run the loop until the answer
 * arrives. The permission status is set directly on the book, and so is the answer given when the
 * user has not yet been asked. loadPeople succeeds only where access ends up granted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/foundation/RunLoop.h"
#include "services/addressbook/ContactsFile.h"
#include "services/addressbook/FileAddressBook.h"
#include "tests/support/TempFolder.h"

namespace services {
namespace {

// What requestAccess reported: granted is false whenever the result failed, and failed tells that
// case apart from a refusal.
struct Access {
  bool granted;
  bool failed;
};

class AddressBookTest : public ::testing::Test {
 protected:
  AddressBookTest() {
    // Three contacts: one with two phones, one with no last name and an empty phone list, and one
    // with only a last name, so missing fields must read as empty.
    std::ofstream(file) << R"([{"first_name": "小明", "last_name": "王", "phones": ["13800000001", "13800000002"]},
                               {"first_name": "Lily", "phones": []},
                               {"last_name": "赵"}])";
  }
  // The main run loop is shared by the whole process, so it is reset after each test.
  ~AddressBookTest() override { kit::RunLoop::main().reset(); }

  // Runs the loop until the answer comes; the call itself must not have answered.
  std::optional<Access> ask() {
    std::optional<Access> answer;
    book.requestAccess([&](const kit::Result<bool>& granted) {
      // A failed result is counted as not granted, with failed set.
      answer = Access{granted.valueOr(false), !granted.ok()};
    });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    // runUntil stops after a limit of 5; if the callback never came, the optional stays empty and
    // the callers' ASSERT fails.
    kit::RunLoop::main().runUntil([&] { return answer.has_value(); }, 5);
    return answer;
  }

  std::optional<kit::Result<std::vector<Person>>> load() {
    std::optional<kit::Result<std::vector<Person>>> people;
    book.loadPeople([&](kit::Result<std::vector<Person>> result) { people.emplace(std::move(result)); });
    EXPECT_FALSE(people.has_value()) << "answered inside the call";
    kit::RunLoop::main().runUntil([&] { return people.has_value(); }, 5);
    return people;
  }

  test_support::TempFolder temp;
  // The file is named as ContactsFile expects; by member order, book is built after file has its
  // path.
  std::filesystem::path file = temp / ContactsFile::fileName;
  FileAddressBook book{file};
};

TEST_F(AddressBookTest, EachPermissionStateWithItsAnswer) {
  using A = AddressBookAuthorization;
  struct Case {
    const char* name;
    A status;
    bool grantsWhenAsked;
    bool granted;
    A statusAfter;
  };
  // Only notDetermined consults grantsWhenAsked; a status already decided stays. For example,
  // denied with grantsWhenAsked true still answers false and stays denied.
  const Case cases[] = {
      {"not yet asked, allowed", A::notDetermined, true, true, A::authorized},
      {"not yet asked, refused", A::notDetermined, false, false, A::denied},
      {"granted before", A::authorized, false, true, A::authorized},
      {"denied before", A::denied, true, false, A::denied},
      {"restricted", A::restricted, true, false, A::restricted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    book.setAuthorizationStatus(c.status);
    book.setAnswerWhenAsked(c.grantsWhenAsked);
    const auto answer = ask();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->granted, c.granted);
    EXPECT_FALSE(answer->failed);
    EXPECT_EQ(book.authorizationStatus(), c.statusAfter);

    const auto people = load();
    ASSERT_TRUE(people.has_value());
    // Loading follows the permission: a denied or restricted book fails the load.
    EXPECT_EQ(people->ok(), c.granted);
  }
}

TEST_F(AddressBookTest, GrantedReadsEveryoneInBookOrder) {
  ASSERT_TRUE(ask()->granted);
  const auto people = load();
  ASSERT_TRUE(people && people->ok());
  const std::vector<Person> expected = {
      {"小明", "王", {"13800000001", "13800000002"}},
      {"Lily", "", {}},
      {"", "赵", {}},
  };
  EXPECT_EQ(people->value(), expected);
}

TEST_F(AddressBookTest, AMissingFileIsAnEmptyBookAndADamagedOneAClearErrorThatLosesNothing) {
  // Authorized directly, so the loads below run without asking.
  book.setAuthorizationStatus(AddressBookAuthorization::authorized);
  std::filesystem::remove(file);
  const auto empty = load();
  ASSERT_TRUE(empty && empty->ok());
  EXPECT_TRUE(empty->value().empty());

  // A truncated JSON array: the load must fail with the file's path in its description and leave
  // the file's bytes as they were.
  std::ofstream(file) << R"([{"first_name": "半)";
  const auto before = kit::readFile(file);
  const auto damaged = load();
  ASSERT_TRUE(damaged && !damaged->ok());
  EXPECT_NE(damaged->error().description.find(file.string()), std::string::npos);
  EXPECT_EQ(kit::readFile(file), before);
}

}  // namespace
}  // namespace services
