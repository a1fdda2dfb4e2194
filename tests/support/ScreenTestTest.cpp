#include <gtest/gtest.h>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "tests/support/ScreenTest.h"

namespace test_support {
namespace {

const kit::Value kVersionReply = {{"state", 200}, {"msg", ""}, {"data", {{"version", "1.0"}}}};

class ScreenTestTest : public ScreenTest {
 protected:
  ScreenTestTest() : ScreenTest("screen-test-test") {}

  // Posts the version check; `answered` becomes true when its completion ran, with the window still there.
  void postVersionCheck() {
    PmrRequest::postUrl("/Version", kit::Value::object(), nullptr, [this](const kit::Value& reply, const auto&, const auto&) {
      answered = tester != nullptr;
      lastReply = reply;
    });
  }

  bool answered = false;
  kit::Value lastReply;
};

TEST_F(ScreenTestTest, RequestsGoSignedToTheSchoolFakeAsTheKnownDevice) {
  EXPECT_EQ(FuncPublic::GetkeychainUUID(), deviceId);
  school->script("/Version", ScriptedReply::json(kVersionReply));
  postVersionCheck();
  ASSERT_TRUE(waitFor([&] { return answered; }));
  EXPECT_EQ(lastReply, kVersionReply);
  EXPECT_EQ(requestCount("/Version"), 1u);
}

TEST_F(ScreenTestTest, EachOfCoresHooksIsAFake) {
  const AppContext& context = AppContext::current();
  EXPECT_EQ(context.loginRoute, fakeContext->route);
  EXPECT_EQ(context.messagingAccount, fakeContext->messaging);
  EXPECT_EQ(context.userCache, fakeContext->userCache);
  EXPECT_EQ(context.imageLoader, fakeContext->imageLoader);
}

// Teardown lets a request still running finish while the window stands.
class RequestLeftRunningTest : public ScreenTestTest {
 protected:
  void tearDownScreens() override { EXPECT_TRUE(answered); }
};

TEST_F(RequestLeftRunningTest, FinishesBeforeTheWindowGoes) {
  school->script("/Version", ScriptedReply::json(kVersionReply));
  postVersionCheck();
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
