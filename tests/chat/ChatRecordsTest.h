#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "tests/core/api/SchoolTest.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

namespace chat_test {

// A school-fake test with the default store open in the home folder and a way to switch the
// logged-in user.
class ChatRecordsTest : public core_test::SchoolTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a login for the account id and messaging user name, as the login screen does.
  void logInAs(const std::string& accountId, const std::string& easeName);
  // Every stored row of an entity, of every user.
  static std::vector<std::shared_ptr<kit::Row>> allRows(const kit::EntityDescription& entity);
  // Counts the posts of a notification while the test runs.
  std::shared_ptr<int> countPosts(const std::string& name);

 private:
  int observerOwner_ = 0;
};

}  // namespace chat_test
