/*
 * Checks how user records are fetched, saved, merged and looked up. A lookup that misses the store
 * answers nothing at once and asks the school service for the user. The reply is stored, and a
 * "NotiMessageList" notification is posted only when the reply carries the name that was asked
 * for. Each test runs on the records fixture, which supplies the scripted school service, the
 * store and the run loop, and this fixture counts list reloads through the notification center
 * from SetUp until TearDown. Table-driven cases empty the user table before each row, so one row's
 * saves cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/UserModel.h"
#include "core/records/UserModelCache.h"
#include "kit/data/Store.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "tests/core/records/RecordsTest.h"

namespace core_test {
namespace {

// A full user as the server sends it: id and sex come as numbers yet read back as strings, and its
// messaging name "pmr7" is what most lookups below ask for.
const kit::Value kTeacher = {{"id", 7},
                             {"account", "13800000002"},
                             {"nickname", "李老师"},
                             {"realname", "李红"},
                             {"headerpic", "/head/7.jpg"},
                             {"sex", 2},
                             {"type", "1"},
                             {"easemob_username", "pmr7"}};

// Counts user rows in whichever default store is open at the time, so it follows a store reopened
// in the middle of a test.
std::size_t userRows() { return kit::Store::defaultStore().count(UserModel::entity()); }

// Empties the user table and saves, so each case of a table starts from no users.
void forgetUsers() {
  kit::Store::defaultStore().deleteAll(UserModel::entity());
  kit::Store::defaultStore().saveOrKeepPending();
}

class UserModelTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // Registered with this fixture as the observer so TearDown can remove it; every post of the
    // notification counts as one reload.
    kit::NotificationCenter::defaultCenter().addObserver(this, "NotiMessageList",
                                                         [this](const kit::Notification&) { ++listReloads; });
  }
  void TearDown() override {
    // Removed before the base tears down, so a notification posted later cannot reach a destroyed
    // fixture.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    RecordsTest::TearDown();
  }

  // All requests the scripted service has recorded for the user info endpoint since the test
  // began.
  std::size_t userRequests() const { return school->requests("/EaseMob/Index/info").size(); }

  int listReloads = 0;
};

// A miss answers null and sends one request carrying the asked name and the logged-in user's token
// ("T42" for user "42"); once the reply is handled, lookups by name and by id both hit without a
// second request.
TEST_F(UserModelTest, AMissFetchesTheUserOnceAndTheNextLookUpHits) {
  logInAs("42");
  school->script("/EaseMob/Index/info", {{"state", 200}, {"msg", "ok"}, {"data", kTeacher}});

  EXPECT_FALSE(UserModel::findWithEaseName("pmr7"));
  // Waits for the reload rather than only the request, so the checks below run after the reply has
  // been handled.
  ASSERT_TRUE(runUntil([&] { return listReloads == 1; }));

  const auto requests = school->requests("/EaseMob/Index/info");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].form.at("username"), "pmr7");
  EXPECT_EQ(requests[0].form.at("token"), "T42");
  const auto user = UserModel::findWithEaseName("pmr7");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id(), "7");
  EXPECT_EQ(user->nickname(), "李老师");
  // The numeric sex 2 in kTeacher reads back as the string "2".
  EXPECT_EQ(user->sex(), "2");
  EXPECT_EQ(user->type(), "1");
  EXPECT_EQ(UserModel::findWithId("7")->easemob_username(), "pmr7");
  EXPECT_EQ(userRequests(), 1u);
}

// A reply with state 400 stores no row, posts no reload and shows no toast, and it leaves the name
// free to be asked for again: a second miss sends a second request.
TEST_F(UserModelTest, ARefusedFetchChangesNothingShowsNothingAndTheNextMissAsksAgain) {
  school->script("/EaseMob/Index/info", {{"state", 400}, {"msg", "用户不存在"}});

  EXPECT_FALSE(UserModel::findWithEaseName("pmr7"));
  // Waits until no request is running and exactly one was made, then runs what the reply queued on
  // the main loop, so the three checks see its full effect.
  ASSERT_TRUE(runUntil([&] { return TrellHTTPRequest::runningRequestCount() == 0 && userRequests() == 1; }));
  kit::RunLoop::main().runPending();
  EXPECT_EQ(userRows(), 0u);
  EXPECT_EQ(listReloads, 0);
  EXPECT_EQ(toastText(), "");

  EXPECT_FALSE(UserModel::findWithEaseName("pmr7"));
  EXPECT_TRUE(runUntil([&] { return userRequests() == 2; }));
}

// Three misses for "pmr8" share one request, and "pmr9" gets its own, so two are sent; the reply's
// user "pmr7" is stored, but neither asked name arrives, so nothing reloads.
TEST_F(UserModelTest, OneFetchPerNameAtATimeAndNoReloadForAnotherUser) {
  logInAs("42");
  // The server answers with someone else: the name stays missing, so no reload may follow.
  school->script("/EaseMob/Index/info", {{"state", 200}, {"msg", "ok"}, {"data", kTeacher}});

  for (int i = 0; i < 3; ++i) EXPECT_FALSE(UserModel::findWithEaseName("pmr8"));
  EXPECT_FALSE(UserModel::findWithEaseName("pmr9"));
  ASSERT_TRUE(runUntil([&] { return TrellHTTPRequest::runningRequestCount() == 0 && userRequests() == 2; }));
  kit::RunLoop::main().runPending();
  EXPECT_EQ(userRequests(), 2u) << "one for each name";
  EXPECT_EQ(listReloads, 0);
  EXPECT_TRUE(UserModel::findWithEaseName("pmr7")) << "what came is kept all the same";

  EXPECT_FALSE(UserModel::findWithEaseName("pmr8"));
  // Once the earlier fetch has ended, the same name may be asked for again.
  EXPECT_TRUE(runUntil([&] { return userRequests() == 3; })) << "a later miss asks again";
}

// A miss made after the store is reopened sends its own request even if the first fetch may still
// be running; both are refused, so the new store ends with no rows.
TEST_F(UserModelTest, AStoreOpenedAfreshWhileAFetchIsUnderWayAsksAgain) {
  school->script("/EaseMob/Index/info", {{"state", 400}, {"msg", "用户不存在"}});
  EXPECT_FALSE(UserModel::findWithEaseName("pmr8"));

  // Another login's store knows nothing of the fetch the last one began.
  kit::Store::cleanUp();
  // A fresh file under the test home, so the new store starts empty.
  ASSERT_TRUE(kit::Store::setUp((home / "another.sqlite").string()));
  EXPECT_FALSE(UserModel::findWithEaseName("pmr8"));
  EXPECT_TRUE(runUntil([&] { return TrellHTTPRequest::runningRequestCount() == 0 && userRequests() == 2; }));
  kit::RunLoop::main().runPending();
  EXPECT_EQ(userRows(), 0u);
}

// Empty keys match neither half-made row, an unknown id is not fetched, and none of these lookups
// sends a request.
TEST_F(UserModelTest, LookUpsOfNothingAnswerNothingAndAskNothing) {
  UserModel::saveUserModel({{"easemob_username", "pmr9"}});  // a row without an id
  UserModel::saveUserModel({{"id", 8}});                     // a row without a messaging name

  EXPECT_FALSE(UserModel::findWithEaseName(""));
  EXPECT_FALSE(UserModel::findWithId(""));
  EXPECT_FALSE(UserModel::findWithId("9"));
  // Runs anything queued, so a request a lookup might have scheduled would show in the count.
  kit::RunLoop::main().runPending();
  EXPECT_EQ(userRequests(), 0u);
}

// A stored user, then one more save; what each attribute reads afterwards.
struct PartialSave {
  const char* name;
  kit::Value save;
  // What each attribute must read after the second save; realname is checked separately and stays
  // as kTeacher has it in every case.
  std::string nickname, account, headerpic, type, easemobUsername;
};

// Each case saves kTeacher and then one partial record over it. An absent field keeps its value,
// while null or the string "null" clears it. A blank type keeps the old type, a null messaging
// name never clears the stored one, and a save carrying only the messaging name finds the row by
// that name.
TEST_F(UserModelTest, APartialSaveChangesOnlyWhatItCarries) {
  const std::vector<PartialSave> cases = {
      {"id and nickname", {{"id", "7"}, {"nickname", "王老师"}}, "王老师", "13800000002", "/head/7.jpg", "1", "pmr7"},
      {"null values empty", {{"id", 7}, {"account", nullptr}, {"headerpic", "null"}}, "李老师", "", "", "1", "pmr7"},
      {"an empty type keeps", {{"id", 7}, {"type", " "}}, "李老师", "13800000002", "/head/7.jpg", "1", "pmr7"},
      {"a type replaces", {{"id", 7}, {"type", 2}}, "李老师", "13800000002", "/head/7.jpg", "2", "pmr7"},
      {"the name never empties",
       {{"id", 7}, {"easemob_username", nullptr}},
       "李老师",
       "13800000002",
       "/head/7.jpg",
       "1",
       "pmr7"},
      {"by name alone",
       {{"easemob_username", "pmr7"}, {"nickname", "小李"}},
       "小李",
       "13800000002",
       "/head/7.jpg",
       "1",
       "pmr7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forgetUsers();
    UserModel::saveUserModel(kTeacher);
    UserModel::saveUserModel(c.save);

    // One row in every case: the second save must update the row, never add one.
    ASSERT_EQ(userRows(), 1u);
    const auto user = UserModel::findWithId("7");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nickname(), c.nickname);
    EXPECT_EQ(user->account(), c.account);
    EXPECT_EQ(user->headerpic(), c.headerpic);
    EXPECT_EQ(user->type(), c.type);
    EXPECT_EQ(user->easemob_username(), c.easemobUsername);
    EXPECT_EQ(user->realname(), "李红");
  }
}

// A sequence of saves and how many user rows it must leave.
struct SaveSequence {
  const char* name;
  std::vector<kit::Value> saves;
  std::size_t rows;
};

// A user met first by messaging name and later by id, or the reverse, ends as one row. Saves with
// neither an id nor a name store nothing, and neither do values that are not dictionaries.
TEST_F(UserModelTest, SavesByIdAndByNameKeepOneRowPerUser) {
  const std::vector<SaveSequence> cases = {
      {"the same user twice", {kTeacher, kTeacher}, 1},
      {"met by name, then by id", {{{"easemob_username", "pmr7"}, {"nickname", "李"}}, kTeacher}, 1},
      {"met by id, then by name, then both",
       {{{"id", 7}, {"nickname", "李"}}, {{"easemob_username", "pmr7"}}, kTeacher},
       1},
      {"two users", {kTeacher, {{"id", 8}, {"easemob_username", "pmr8"}}}, 2},
      {"nothing to know a user by", {{{"nickname", "谁"}}, {{"id", ""}, {"easemob_username", nullptr}}}, 0},
      {"not a dictionary", {nullptr, kit::Value::array({kTeacher}), "pmr7"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forgetUsers();
    for (const auto& save : c.saves) UserModel::saveUserModel(save);
    EXPECT_EQ(userRows(), c.rows);
    // In one-row cases the row must be kTeacher's: it is found by either key and carries
    // kTeacher's nickname, which overrides nicknames from earlier partial saves.
    if (c.rows == 1) {
      EXPECT_EQ(UserModel::findWithEaseName("pmr7")->id(), "7");
      EXPECT_EQ(UserModel::findWithId("7")->nickname(), "李老师");
    }
  }
}

// Two rows for one user merge into one when a save names both keys. One row is known by id and has
// the push switch set; the other is known by messaging name and has a type. The merged row keeps
// the switch, the type and the nickname.
TEST_F(UserModelTest, MergingDuplicatesKeepsWhatEitherKnew) {
  UserModel::saveUserModel({{"id", 42}, {"nickname", "我"}});
  logInAs("42");
  UserModel::savePushStateWithString("1");
  UserModel::saveUserModel({{"easemob_username", "pmr42"}, {"type", "0"}});

  UserModel::saveUserModel({{"id", 42}, {"easemob_username", "pmr42"}});

  ASSERT_EQ(userRows(), 1u);
  EXPECT_EQ(UserModel::getPushState(), "1");
  EXPECT_EQ(UserModel::findWithEaseName("pmr42")->type(), "0");
  EXPECT_EQ(UserModel::findWithEaseName("pmr42")->nickname(), "我");
}

TEST_F(UserModelTest, SwitchesLiveOnTheLoggedInUsersRow) {
  // Gives the login a cache in which it holds the user's row.
  fakeContext.context().userCache = std::make_shared<UserModelCache>();
  logInAs("42");  // the login state caches the user's row
  ASSERT_TRUE(UserModel::findWithId("42"));

  EXPECT_EQ(UserModel::getPushState(), std::nullopt);
  EXPECT_EQ(UserModel::getVoiceState(), std::nullopt);
  UserModel::savePushStateWithString("1");
  // The voice switch is saved from a number and reads back as the string "0".
  UserModel::saveVoiceSateWithString(0);
  EXPECT_EQ(UserModel::getPushState(), "1");
  EXPECT_EQ(UserModel::getVoiceState(), "0");

  // A later login of the same user keeps them; another user has switches of their own.
  logInAs("42");
  EXPECT_EQ(UserModel::getPushState(), "1");
  // Without a cache, logging in as 43 leaves no row for that user, so the saved switch still reads
  // nullopt and only user 42's row remains.
  fakeContext.context().userCache = nullptr;
  logInAs("43");
  UserModel::savePushStateWithString("1");
  EXPECT_EQ(UserModel::getPushState(), std::nullopt);
  EXPECT_EQ(userRows(), 1u);
}

}  // namespace
}  // namespace core_test
