#include "tests/core/records/RecordsTest.h"

#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserData.h"
#include "kit/data/Store.h"

namespace core_test {

void RecordsTest::SetUp() {
  SchoolTest::SetUp();
  ASSERT_TRUE(kit::Store::setUp((home / "mr_pomaru412.sqlite").string()));
}

void RecordsTest::TearDown() {
  // A user fetch still answering saves into the store: let it land first.
  runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; });
  kit::Store::cleanUp();
  SchoolTest::TearDown();
}

void RecordsTest::logInAs(const std::string& accountId) {
  const std::string token = "T" + accountId;
  UserData::setUserData({{"id", accountId}, {"easemob_username", "pmr" + accountId}, {"token", token}}, 1);
  school->setSession(token, "DEV-1");
}

}  // namespace core_test
