/*
 * Tests the navigation controller used for the tab stacks. It covers the image back button each
 * push adds, when the edge swipe-back is enabled, and that popping the top screen animates even
 * when asked not to. It also checks that the bar has no hairline and how a screen's own pan
 * recognizers share a left-edge drag with the swipe-back. Table tests rebuild root and navigation
 * and show them for every case, so no stack state carries over between cases. Checks combine the
 * stack contents, transition state, view windows and transforms, and pixels of the drawn frame.
 */
#include <functional>
#include <memory>
#include <vector>

#include "FrameTest.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"

namespace app_test {
namespace {

using Stack = std::vector<std::shared_ptr<kit::ViewController>>;

class PmrNaviViewControllerTest : public FrameTest {
 public:
  std::shared_ptr<TabRootScreen> root = tabRoot("幼儿园");
  std::shared_ptr<PmrNaviViewController> navigation = tab(root);
};

TEST_F(PmrNaviViewControllerTest, EveryPushedScreenGetsTheBackButtonThatPopsAnimated) {
  // The root comes through the same push; the tab shell clears its button.
  auto uncleared = tabRoot("幼儿园");
  // The root's push adds a back button like any other push; only tab() removes it.
  auto untouched = PmrNaviViewController::withRootViewController(uncleared);
  EXPECT_EQ(untouched->viewControllers(), Stack{uncleared});
  EXPECT_NE(uncleared->navigationItem()->leftBarButtonItem(), nullptr);

  show(navigation);
  EXPECT_EQ(backButton(*navigation), nullptr);
  auto second = screen("第二页");
  navigation->pushViewController(second, true);
  finishTransitions();

  auto back = std::dynamic_pointer_cast<kit::Button>(backButton(*navigation));
  ASSERT_NE(back, nullptr);
  // In window coordinates, the button sits at the bar's edge margin and y 27, and is 40 by 30.
  EXPECT_EQ(frameInWindow(*back), (kit::Rect{kit::NavigationBar::edgeMargin, 27, 40, 30}));
  ASSERT_NE(back->image(), nullptr) << "the bundle image pmr_back";
  EXPECT_EQ(back->image()->pixelWidth(), kit::Image::named("pmr_back")->pixelWidth());
  EXPECT_EQ(back->imageEdgeInsets(), (kit::EdgeInsets{0, 0, 0, 30}));
  EXPECT_EQ(back->currentTitle(), "");
  EXPECT_EQ(tester.viewWithText(root->title()), nullptr) << "no platform back button with the root's title";

  // The tap pops the stack at once, but the transition keeps running, and only after it ends is
  // the popped view out of the window.
  EXPECT_TRUE(tester.tap(*back));
  EXPECT_EQ(navigation->viewControllers(), Stack{root});
  EXPECT_TRUE(navigation->isTransitioning());
  finishTransitions();
  EXPECT_EQ(second->view()->window(), nullptr);
}

// screensShown counts pushes that finish before the drag, pushSliding adds one more push still
// animating when the drag starts, and leftOnStack is the expected stack size afterwards.
struct SwipeCase {
  const char* name;
  int screensShown;
  bool pushSliding;
  std::size_t leftOnStack;
};

TEST_F(PmrNaviViewControllerTest, SwipeBackFromTheSecondScreenOnButNeverDuringAPush) {
  // Traced: the tab root stays at 1, a second screen pops from 2 to 1, and a third pops from 3 to
  // 2. While a push slides, 1 plus the sliding screen gives 2 and the drag pops nothing.
  const SwipeCase cases[] = {
      {"tab root", 0, false, 1},
      {"second screen", 1, false, 1},
      {"third screen", 2, false, 2},
      {"while the push slides", 0, true, 2},
  };
  for (const auto& swipe : cases) {
    SCOPED_TRACE(swipe.name);
    root = tabRoot("幼儿园");
    navigation = tab(root);
    show(navigation);
    for (int i = 0; i < swipe.screensShown; ++i) navigation->pushViewController(screen("pushed"), true);
    finishTransitions();
    if (swipe.pushSliding) navigation->pushViewController(screen("sliding"), true);
    swipeFromLeftEdge();
    finishTransitions();
    EXPECT_EQ(navigation->viewControllers().size(), swipe.leftOnStack);
    // An identity transform and a view still in the window show that no half-finished interactive
    // pop left the top view displaced.
    EXPECT_EQ(navigation->topViewController()->view()->transform(), kit::AffineTransform::identity());
    EXPECT_EQ(navigation->topViewController()->view()->window(), &tester.window());
  }
}

// A push cut short by another never counts as shown; a push made before the stack is on screen
// counts once the stack appears.
TEST_F(PmrNaviViewControllerTest, SwipeBackStaysOffUntilTheLastPushedScreenIsShown) {
  // Disabled while the stack has only been built; enabled once show puts it on screen.
  const auto& swipeBack = navigation->interactivePopGestureRecognizer();
  EXPECT_FALSE(swipeBack->isEnabled()) << "the root's push is not shown yet";
  show(navigation);
  EXPECT_TRUE(swipeBack->isEnabled());

  // The second push comes 0.1 seconds into the first, cutting it short, and the gesture is still
  // off 0.1 seconds into the second.
  navigation->pushViewController(screen("二"), true);
  tester.runFor(0.1);
  navigation->pushViewController(screen("三"), true);
  tester.runFor(0.1);
  EXPECT_FALSE(swipeBack->isEnabled());
  finishTransitions();
  EXPECT_TRUE(swipeBack->isEnabled());

  // A non-animated push leaves the gesture enabled straight away.
  navigation->pushViewController(screen("四"), false);
  EXPECT_TRUE(swipeBack->isEnabled());
}

// animates says whether the pop leaves a transition running and the popped screen still in the
// window.
struct PopCase {
  const char* name;
  std::function<void(PmrNaviViewController&)> pop;
  bool animates;
};

// Popping the top screen animates whatever the caller asks; going back to the root keeps the
// caller's choice (a screen returns to its stack's first screen at once on purpose).
TEST_F(PmrNaviViewControllerTest, PoppingTheTopScreenAlwaysAnimates) {
  // The three ways of popping the top screen all leave a transition running, even when false was
  // passed. Going back to the root without animation finishes at once.
  const PopCase cases[] = {
      {"pop without animation", [](PmrNaviViewController& n) { n.popViewController(false); }, true},
      {"pop with animation", [](PmrNaviViewController& n) { n.popViewController(true); }, true},
      {"the back button's action", [](PmrNaviViewController& n) { n.pop(); }, true},
      {"back to the root without animation", [](PmrNaviViewController& n) { n.popToRootViewController(false); }, false},
  };
  for (const auto& pop : cases) {
    SCOPED_TRACE(pop.name);
    root = tabRoot("幼儿园");
    navigation = tab(root);
    show(navigation);
    auto top = screen("top");
    navigation->pushViewController(top, false);
    pop.pop(*navigation);
    EXPECT_EQ(navigation->viewControllers(), Stack{root});
    EXPECT_EQ(navigation->isTransitioning(), pop.animates);
    // The popped screen stays in the window only while it slides out.
    EXPECT_EQ(top->view()->window() != nullptr, pop.animates) << "the popped screen slides out";
    finishTransitions();
    EXPECT_EQ(top->view()->window(), nullptr);
  }
}

struct HairlineCase {
  const char* name;
  std::function<std::shared_ptr<kit::NavigationController>(std::shared_ptr<kit::ViewController>)> make;
  bool lineShows;
};

// Drawn: the first pixel row under the bar is the screen's white unless the line is there.
TEST_F(PmrNaviViewControllerTest, BarShowsNoHairline) {
  // The platform's controller is the control case: it shows that the line does appear in the same
  // drawing.
  const HairlineCase cases[] = {
      {"the tabs' navigation controller", [](auto first) { return tab(std::move(first)); }, false},
      {"the platform's, for comparison",
       [](auto first) { return kit::NavigationController::withRootViewController(std::move(first)); }, true},
  };
  for (const auto& bar : cases) {
    SCOPED_TRACE(bar.name);
    auto stack = bar.make(screen("一"));
    show(stack);
    stack->pushViewController(screen("二"), false);
    tester.settle();
    kit::Canvas& frame = tester.host().drawFrame();
    // Samples a quarter point below the bar's bottom edge, where a hairline would be drawn; one
    // point further down must already be white.
    const double belowBar = kit::NavigationBar::height + 0.25;
    EXPECT_EQ(frame.colorAt({200, belowBar}) != kit::Color::whiteColor(), bar.lineShows);
    EXPECT_EQ(frame.colorAt({200, belowBar + 1}), kit::Color::whiteColor());
  }
}

// screenPanRuns says whether the screen's own recognizer reaches began during the drag.
struct EdgePanCase {
  const char* name;
  bool onPushedScreen;
  bool edgePan;
  std::size_t leftOnStack;
  bool screenPanRuns;
};

// The screen's own pans: an edge pan waits for the swipe-back to fail, any other runs with it.
TEST_F(PmrNaviViewControllerTest, ScreenEdgePansOfTheScreensWaitForTheSwipeBack) {
  // On a pushed screen the swipe-back wins, so the stack drops to 1 and the screen's edge pan
  // never begins. On the root the swipe-back has nothing to pop, so the edge pan begins. A plain
  // pan runs alongside the pop.
  const EdgePanCase cases[] = {
      {"edge pan on a pushed screen", true, true, 1, false},
      {"edge pan on the tab root", false, true, 1, true},
      {"plain pan on a pushed screen", true, false, 1, true},
  };
  for (const auto& pan : cases) {
    SCOPED_TRACE(pan.name);
    root = tabRoot("幼儿园");
    navigation = tab(root);
    show(navigation);
    auto shown = pan.onPushedScreen ? std::static_pointer_cast<kit::ViewController>(screen("二")) : root;
    if (pan.onPushedScreen) navigation->pushViewController(shown, false);
    bool ran = false;
    // Records only reaching the began state, so a recognizer that never begins leaves ran false.
    auto action = [&ran](kit::GestureRecognizer& recognizer) {
      if (recognizer.state() == kit::GestureRecognizerState::began) ran = true;
    };
    std::shared_ptr<kit::GestureRecognizer> recognizer;
    if (pan.edgePan) {
      recognizer = std::make_shared<kit::ScreenEdgePanGestureRecognizer>(action);
    } else {
      recognizer = std::make_shared<kit::PanGestureRecognizer>(action);
    }
    shown->view()->addGestureRecognizer(recognizer);
    swipeFromLeftEdge();
    finishTransitions();
    EXPECT_EQ(navigation->viewControllers().size(), pan.leftOnStack);
    EXPECT_EQ(ran, pan.screenPanRuns);
  }
}

}  // namespace
}  // namespace app_test
