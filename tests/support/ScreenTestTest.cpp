/*
 * Tests the screen-test fixture itself. It checks that requests reach the school fake signed under
 * the known device id, and that each of core's hooks is a fake, or empty under Context::none. It
 * also checks that teardown lets a running request finish while the window stands, that signing in
 * changes the token requests carry, and that a store opened through the fixture is closed at
 * teardown. Subclasses hook tearDownScreens and TearDown to check state at the points the fixture
 * sets.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/ui/Application.h"
#include "tests/support/ScreenTest.h"

namespace test_support {
namespace {

const kit::Value kReply = {{"state", 200}, {"msg", ""}, {"data", {{"id", 42}}}};
constexpr const char* kPath = "/User/info";

class ScreenTestTest : public ScreenTest {
 protected:
  ScreenTestTest() : ScreenTest("screen-test-test") {}

  // Posts a signed request; `answered` becomes true when its completion ran, with the window still there.
  void postSigned() {
    // tester is reset only after tearDownScreens, so answered records whether the completion ran
    // while the window still stood.
    PmrRequest::postUrl(kPath, {{"id", 42}}, nullptr, [this](const TrellHTTPResult& result) {
      answered = tester != nullptr;
      lastReply = replyBody(result);
    });
  }

  bool answered = false;
  kit::Value lastReply;
};

TEST_F(ScreenTestTest, RequestsGoSignedToTheSchoolFakeAsTheKnownDevice) {
  // SetUp saved deviceId, so the client reads the same id the fake checks signs with.
  EXPECT_EQ(FuncPublic::GetkeychainUUID(), deviceId);
  school->script(kPath, ScriptedReply::json(kReply));
  postSigned();
  // waitFor runs the main loop for up to five seconds; on a timeout this assertion ends the test.
  ASSERT_TRUE(waitFor([&] { return answered; }));
  EXPECT_EQ(lastReply, kReply);
  EXPECT_EQ(requestCount(kPath), 1u);
}

TEST_F(ScreenTestTest, EachOfCoresHooksIsAFake) {
  const AppContext& context = AppContext::current();
  // Each hook in the current context is compared with the fake the fixture created.
  EXPECT_EQ(context.loginRoute, fakeContext->route);
  EXPECT_EQ(context.messagingAccount, fakeContext->messaging);
  EXPECT_EQ(context.userCache, fakeContext->userCache);
  EXPECT_EQ(context.imageLoader, fakeContext->imageLoader);
  // The application's remote image source is the same loader as the context's.
  EXPECT_EQ(kit::Application::shared().remoteImageSource(), fakeContext->imageLoader);
}

// Teardown lets a request still running finish while the window stands.
class RequestLeftRunningTest : public ScreenTestTest {
 protected:
  // Runs after teardown has waited for replies and before tester is reset, so answered is true
  // only when the request finished in that window.
  void tearDownScreens() override { EXPECT_TRUE(answered); }
};

TEST_F(RequestLeftRunningTest, FinishesBeforeTheWindowGoes) {
  school->script(kPath, ScriptedReply::json(kReply));
  // No wait here: the request is still running when the body ends, and only teardown lets it
  // finish.
  postSigned();
}

// Each user's requests go out with that user's token, and the fake takes them as signed.
TEST_F(ScreenTestTest, SigningInLogsTheUserInAndSignsRequestsWithItsToken) {
  const kit::Value other = {{"id", "7"}, {"token", "T-7"}, {"easemob_username", "pmr7"}, {"nickname", "小明妈妈"}};
  school->script(kPath, ScriptedReply::json(kReply));
  // The users take turns, so a token left over from the first would show up as a wrong token on
  // the second user's request.
  for (const kit::Value& user : {signedInUser(), other}) {
    SCOPED_TRACE(user.dump());
    signIn(user);
    EXPECT_EQ(UserData::getUserID(), user["id"]);
    EXPECT_EQ(UserData::getEaseUser(), user["easemob_username"]);
    // Reset so the wait below sees this user's completion, not the previous one's.
    answered = false;
    postSigned();
    ASSERT_TRUE(waitFor([&] { return answered; }));
    // The form carries the signed-in user's token, which the fake compares with the session token
    // signIn set.
    EXPECT_EQ(school->requests(kPath).back().form.at("token"), user["token"]);
    EXPECT_EQ(school->signFailures(), 0);
  }
  // signIn alone opens no store.
  EXPECT_FALSE(kit::Store::hasDefaultStore());
}

// The fixture closes the store it opened once the screens and the window have gone.
class SignedInWithStoreTest : public ScreenTestTest {
 protected:
  void TearDown() override {
    // The base teardown runs first, so the check sees the state after the store was cleaned up.
    ScreenTest::TearDown();
    EXPECT_FALSE(kit::Store::hasDefaultStore());
  }
};

TEST_F(SignedInWithStoreTest, OpensTheApplicationsStoreFileAndClosesItAtTeardown) {
  signInWithStore();
  EXPECT_EQ(UserData::getUtoken(), "T-5");
  ASSERT_TRUE(kit::Store::hasDefaultStore());
  // Builds the path from the literal name, which checks storeFileName against the file the store
  // creates.
  EXPECT_TRUE(std::filesystem::exists(kit::AppPaths::documents() / "mr_pomaru412.sqlite"));
}

class WithoutFakesTest : public ScreenTest {
 protected:
  WithoutFakesTest() : ScreenTest("screen-test-test", Context::none) {}
};

TEST_F(WithoutFakesTest, LeavesTheContextEmpty) {
  EXPECT_FALSE(fakeContext);
  const AppContext& context = AppContext::current();
  // Under Context::none the fixture installs no hook, so all four are empty.
  EXPECT_FALSE(context.loginRoute || context.messagingAccount || context.userCache || context.imageLoader);
}

}  // namespace
}  // namespace test_support
