#include <gtest/gtest.h>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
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
    PmrRequest::postUrl(kPath, {{"id", 42}}, nullptr, [this](const TrellHTTPResult& result) {
      answered = tester != nullptr;
      lastReply = replyBody(result);
    });
  }

  bool answered = false;
  kit::Value lastReply;
};

TEST_F(ScreenTestTest, RequestsGoSignedToTheSchoolFakeAsTheKnownDevice) {
  EXPECT_EQ(FuncPublic::GetkeychainUUID(), deviceId);
  school->script(kPath, ScriptedReply::json(kReply));
  postSigned();
  ASSERT_TRUE(waitFor([&] { return answered; }));
  EXPECT_EQ(lastReply, kReply);
  EXPECT_EQ(requestCount(kPath), 1u);
}

TEST_F(ScreenTestTest, EachOfCoresHooksIsAFake) {
  const AppContext& context = AppContext::current();
  EXPECT_EQ(context.loginRoute, fakeContext->route);
  EXPECT_EQ(context.messagingAccount, fakeContext->messaging);
  EXPECT_EQ(context.userCache, fakeContext->userCache);
  EXPECT_EQ(context.imageLoader, fakeContext->imageLoader);
  EXPECT_EQ(kit::Application::shared().remoteImageSource(), fakeContext->imageLoader);
}

// Teardown lets a request still running finish while the window stands.
class RequestLeftRunningTest : public ScreenTestTest {
 protected:
  void tearDownScreens() override { EXPECT_TRUE(answered); }
};

TEST_F(RequestLeftRunningTest, FinishesBeforeTheWindowGoes) {
  school->script(kPath, ScriptedReply::json(kReply));
  postSigned();
}

class WithoutFakesTest : public ScreenTest {
 protected:
  WithoutFakesTest() : ScreenTest("screen-test-test", Context::none) {}
};

TEST_F(WithoutFakesTest, LeavesTheContextEmpty) {
  EXPECT_FALSE(fakeContext);
  const AppContext& context = AppContext::current();
  EXPECT_FALSE(context.loginRoute || context.messagingAccount || context.userCache || context.imageLoader);
}

}  // namespace
}  // namespace test_support
