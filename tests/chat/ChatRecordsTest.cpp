/*
 * Opens the default store after the school fake is set up, and closes it only after outstanding
 * HTTP requests are done and this fixture's notification observers are removed. logInAs writes a
 * login into UserData and gives the same token to the fake's session. countPosts and allRows let
 * tests watch notifications and stored rows.
 */
#include "tests/chat/ChatRecordsTest.h"

#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/NotificationCenter.h"

namespace chat_test {

void ChatRecordsTest::SetUp() {
  SchoolTest::SetUp();
  ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
}

void ChatRecordsTest::TearDown() {
  // A download still answering saves into the store: let it land first.
  runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; });
  // Every countPosts observer is registered under observerOwner_'s address, so this one call
  // removes them all.
  kit::NotificationCenter::defaultCenter().removeObserver(&observerOwner_);
  // The store closes while the school fake still exists, the reverse of the order SetUp used.
  kit::Store::cleanUp();
  SchoolTest::TearDown();
}

void ChatRecordsTest::logInAs(const std::string& accountId, const std::string& easeName) {
  // The token comes from the account id, e.g. account "5" gives "T5", so UserData and the fake's
  // session hold the same distinct token.
  const std::string token = "T" + accountId;
  UserData::setUserData({{"id", accountId}, {"easemob_username", easeName}, {"token", token}}, 1);
  school->setSession(token, "DEV-1");
}

std::vector<std::shared_ptr<kit::Row>> ChatRecordsTest::allRows(const kit::EntityDescription& entity) {
  return kit::Store::defaultStore().findAll(entity);
}

std::shared_ptr<int> ChatRecordsTest::countPosts(const std::string& name) {
  // The count sits in a shared_ptr so the observer lambda and the test share it, and it stays
  // valid for as long as either copy is held.
  auto count = std::make_shared<int>(0);
  kit::NotificationCenter::defaultCenter().addObserver(&observerOwner_, name,
                                                       [count](const kit::Notification&) { ++*count; });
  return count;
}

}  // namespace chat_test
