#include "ControllersFixture.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/ViewAnimationState.h"

namespace kit {
namespace {

using ModalPresentationTest = ControllersTest;

// The outermost container presents; the presented screen covers the window once it has slid up.
TEST_F(ModalPresentationTest, PresentedScreenCoversTheWindow) {
  auto a = screen("A"), b = screen("B");
  auto navigation = stack({a});
  auto tabBarController = tabs({navigation});
  show(tabBarController);
  int completions = 0;
  a->presentViewController(b, true, [&] { ++completions; });
  EXPECT_EQ(b->presentingViewController(), tabBarController);
  EXPECT_EQ(a->presentedViewController(), b);
  EXPECT_EQ(tabBarController->presentedViewController(), b);
  EXPECT_EQ(navigation->visibleViewController(), b);
  EXPECT_EQ(completions, 0);
  tester.runFor(ViewController::transitionDuration / 2);
  EXPECT_GT(b->view()->presentation(RunLoop::main().now()).transform.ty, 0) << "still sliding up";
  finishTransitions();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(frameInWindow(*b->view()), tester.window().bounds());
  EXPECT_EQ(tester.window().hitTest({100, 600}), b->view()) << "the tab bar is covered";
}

TEST_F(ModalPresentationTest, DismissWorksFromEitherSideAndReleasesThePresented) {
  for (bool fromPresented : {true, false}) {
    SCOPED_TRACE(fromPresented ? "from the presented screen" : "from the presenter");
    auto a = screen("A");
    show(a);
    std::weak_ptr<ViewController> weakB;
    {
      auto b = screen("B");
      weakB = b;
      a->presentViewController(b, false);
    }
    int completions = 0;
    auto dismisser = fromPresented ? weakB.lock() : std::static_pointer_cast<ViewController>(a);
    dismisser->dismissViewController(true, [&] { ++completions; });
    dismisser.reset();
    EXPECT_EQ(a->presentedViewController(), nullptr) << "gone from the hierarchy at once";
    EXPECT_FALSE(weakB.expired()) << "still sliding down";
    finishTransitions();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(tester.window().hitTest({100, 300}), a->view());
  }
}

// A screen inside a presented stack dismisses the whole stack.
TEST_F(ModalPresentationTest, ScreenInsideAPresentedStackDismissesIt) {
  auto a = screen("A"), inner = screen("inner");
  show(a);
  auto navigation = NavigationController::withRootViewController(inner);
  a->presentViewController(navigation, false);
  EXPECT_EQ(inner->presentingViewController(), a);
  inner->dismissViewController(false);
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(navigation->view()->window(), nullptr);
}

// The platform presents one screen at a time, and only from a screen on the window.
TEST_F(ModalPresentationTest, PresentingTwiceOrOffScreenDoesNothing) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  show(a);
  a->presentViewController(b, false);
  bool completed = false;
  a->presentViewController(c, false, [&] { completed = true; });
  screen("off screen")->presentViewController(c, false, [&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_EQ(a->presentedViewController(), b);
  EXPECT_FALSE(c->isViewLoaded());

  // Presenting again while the last dismissal slides finishes that first.
  a->dismissViewController(true);
  a->presentViewController(c, false, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(b->view()->window(), nullptr);
  EXPECT_EQ(a->presentedViewController(), c);
}

}  // namespace
}  // namespace kit
