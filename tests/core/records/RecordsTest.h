#pragma once

#include <string>

#include "tests/core/api/SchoolTest.h"

namespace core_test {

// A SchoolTest with the default store open in the home folder and no object store, sharing
// client or messaging client installed.
class RecordsTest : public SchoolTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a login for the account id (messaging name "pmr<id>"), as the login screen does.
  void logInAs(const std::string& accountId);
};

}  // namespace core_test
