/*
 * Tests NavigationController through the ControllersTest fixture: pushes and pops with the
 * appearance calls they log, when popped screens are released, what the navigation bar shows and
 * where, the content frame under translucent, opaque and hidden bars, the tab bar hiding for
 * pushed screens, the interactive edge swipe, delegate calls, a subclass adding its own back
 * buttons, and bar background drawing. Most tests build a stack, show it, act, and call
 * finishTransitions before reading takeLog, because the did-calls come only once the slide ends.
 */
#include <functional>

#include "ControllersFixture.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"
#include "kit/ui/TabBar.h"

namespace kit {
namespace {

using Stack = std::vector<std::shared_ptr<ViewController>>;

// a, b and c are fresh recording screens for each test; inBar reports whether a view lies inside
// the bar of the navigation controller that is the window's root content, and is false when the
// root is something else.
class NavigationControllerTest : public ControllersTest {
 public:
  std::shared_ptr<RecordingController> a = screen("A"), b = screen("B"), c = screen("C");

  bool inBar(const View& view) {
    auto navigation = std::dynamic_pointer_cast<NavigationController>(tester.window().rootContent());
    return navigation && view.isDescendantOf(navigation->navigationBar().get());
  }
};

// pop runs one form of pop against four screens; popped and left are indices into those screens,
// and calls is the log expected once the slide ends.
struct PopCase {
  const char* name;
  std::function<Stack(NavigationController&, const Stack&)> pop;
  std::vector<std::size_t> popped;
  std::vector<std::size_t> left;
  CallLog calls;
};

// The stack changes at once; the screens between the old top and the new one hear nothing.
TEST_F(NavigationControllerTest, PopsToRootOrToAScreen) {
  // Only the old top D and the new top log calls; the new top logs viewDidLoad first because it
  // was never shown. Popping to the top, or to a screen not on the stack, returns nothing and logs
  // nothing.
  const PopCase cases[] = {
      {"to root",
       [](NavigationController& n, const Stack&) { return n.popToRootViewController(true); },
       {1, 2, 3},
       {0},
       {"A:viewDidLoad", "D:willDisappear", "A:willAppear", "D:didDisappear", "A:didAppear"}},
      {"to a screen",
       [](NavigationController& n, const Stack& s) { return n.popToViewController(s[1], true); },
       {2, 3},
       {0, 1},
       {"B:viewDidLoad", "D:willDisappear", "B:willAppear", "D:didDisappear", "B:didAppear"}},
      {"one",
       [](NavigationController& n, const Stack&) { return Stack{n.popViewController(true)}; },
       {3},
       {0, 1, 2},
       {"C:viewDidLoad", "D:willDisappear", "C:willAppear", "D:didDisappear", "C:didAppear"}},
      {"to the top",
       [](NavigationController& n, const Stack& s) { return n.popToViewController(s[3], true); },
       {},
       {0, 1, 2, 3},
       {}},
      {"to a screen not on the stack",
       [](NavigationController& n, const Stack&) {
         return n.popToViewController(std::make_shared<ViewController>(), true);
       },
       {},
       {0, 1, 2, 3},
       {}},
  };
  for (const auto& pop : cases) {
    SCOPED_TRACE(pop.name);
    // New screens for each case, so every case starts from a four-deep stack of unloaded screens.
    const Stack screens{screen("A"), screen("B"), screen("C"), screen("D")};
    auto pick = [&](const std::vector<std::size_t>& indices) {
      Stack picked;
      for (auto i : indices) picked.push_back(screens[i]);
      return picked;
    };
    auto navigation = stack(screens);
    show(navigation);
    // The returned screens and the stack are checked before finishTransitions, while the slide
    // still runs.
    EXPECT_EQ(pop.pop(*navigation, screens), pick(pop.popped));
    EXPECT_EQ(navigation->viewControllers(), pick(pop.left));
    finishTransitions();
    EXPECT_EQ(takeLog(), pop.calls);
    // Every popped screen has lost its parent.
    for (const auto& gone : pick(pop.popped)) EXPECT_EQ(gone->parentViewController(), nullptr);
    // The new top's view is placed in the navigation view.
    EXPECT_EQ(navigation->topViewController()->view()->superview(), navigation->view());
  }
}

TEST_F(NavigationControllerTest, PoppingTheRootDoesNothing) {
  auto navigation = stack({a});
  show(navigation);
  // With only the root, both forms of pop return empty, the stack stays as it is and nothing is
  // logged.
  EXPECT_EQ(navigation->popViewController(true), nullptr);
  EXPECT_TRUE(navigation->popToRootViewController(true).empty());
  EXPECT_EQ(navigation->viewControllers(), Stack{a});
  EXPECT_EQ(takeLog(), CallLog{});
}

TEST_F(NavigationControllerTest, PushingAScreenTwiceIsAProgrammingError) {
  auto navigation = stack({a, b});
  // Pushing a screen already on the stack throws logic_error and leaves the stack unchanged.
  EXPECT_THROW(navigation->pushViewController(a, false), std::logic_error);
  EXPECT_EQ(navigation->viewControllers(), (Stack{a, b}));
}

// A popped screen lives until its slide is over, then goes with the last owner.
TEST_F(NavigationControllerTest, PoppedScreenIsReleasedAfterTheSlide) {
  auto navigation = stack({a});
  show(navigation);
  std::weak_ptr<ViewController> pushed;
  {
    // next is held by a local only inside this block; afterwards the test keeps just the weak
    // pushed.
    auto next = screen("next");
    next->navigationItem()->setRightBarButtonItem(
        BarButtonItem::withTitle("保存", BarButtonItemStyle::done, next, &RecordingController::tapped));
    pushed = next;
    navigation->pushViewController(next, true);
  }
  finishTransitions();
  navigation->popViewController(true);
  // Halfway through the transition the popped screen is still alive; after the whole duration it
  // is freed.
  tester.runFor(ViewController::transitionDuration / 2);
  EXPECT_FALSE(pushed.expired());
  tester.runFor(ViewController::transitionDuration / 2);
  EXPECT_TRUE(pushed.expired());
}

TEST_F(NavigationControllerTest, BarDrawsTitleBackButtonAndItems) {
  auto navigation = stack({a});
  show(navigation);
  auto title = tester.viewWithText("A");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(inBar(*title));
  // No view with this text is shown while only the root is on the stack.
  EXPECT_EQ(tester.viewWithText("返回"), nullptr);

  navigation->pushViewController(b, true);
  finishTransitions();
  ASSERT_NE(tester.viewWithText("B"), nullptr);
  EXPECT_TRUE(inBar(*tester.viewWithText("B")));
  // The back button carries the title of the screen below.
  auto back = tester.viewWithText("A");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(inBar(*back));
  // The back button starts within 60 points of the window's left edge.
  EXPECT_LT(frameInWindow(*back).x(), 60);

  b->navigationItem()->setRightBarButtonItems(
      {BarButtonItem::withTitle("保存", BarButtonItemStyle::done, b, &RecordingController::tapped),
       BarButtonItem::withTitle("分享", BarButtonItemStyle::plain, b, &RecordingController::tapped)});
  auto save = tester.viewWithText("保存"), share = tester.viewWithText("分享");
  ASSERT_TRUE(save && share);
  EXPECT_GT(frameInWindow(*save).x(), frameInWindow(*share).x()) << "the first right item is right-most";
  EXPECT_LE(frameInWindow(*save).maxX(), tester.window().bounds().width());
  // A done-style item shows a bold font.
  EXPECT_TRUE(std::static_pointer_cast<Button>(save)->font().isBold());
  // The log is cleared so that only the tap shows in it.
  log->clear();
  EXPECT_TRUE(tester.tapText("保存"));
  EXPECT_EQ(takeLog(), CallLog{"B:tapped"});

  // A title view stands in for the title; a left item for the back button.
  auto titleView = std::make_shared<View>(Rect{0, 0, 150, 28});
  b->navigationItem()->setTitleView(titleView);
  EXPECT_EQ(tester.viewWithText("B"), nullptr);
  // In the 375-point window the 150-wide title view is centred at x 112.5; in the 44-point bar
  // below the first 20 points it is centred at y 20 + 8 = 28.
  EXPECT_EQ(frameInWindow(*titleView), (Rect{(375 - 150) / 2.0, 20 + (44 - 28) / 2.0, 150, 28}));
  auto backButton = std::make_shared<Button>(Rect{0, 0, 40, 30});
  backButton->setTitle("⟨");
  b->navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(backButton));
  EXPECT_EQ(tester.viewWithText("A"), nullptr);
  // The custom left view sits at the bar's edge margin, at y 27, which is 20 + (44 − 30) / 2.
  EXPECT_EQ(frameInWindow(*backButton), (Rect{NavigationBar::edgeMargin, 27, 40, 30}));
}

TEST_F(NavigationControllerTest, BackButtonPopsAnimated) {
  auto navigation = stack({a, b});
  show(navigation);
  // Tapping the back button, which carries A's title, pops b: the stack and the will-calls change
  // at once, the did-calls wait for the slide.
  EXPECT_TRUE(tester.tapText("A"));
  EXPECT_EQ(navigation->viewControllers(), Stack{a});
  EXPECT_EQ(takeLog(), (CallLog{"A:viewDidLoad", "B:willDisappear", "A:willAppear"}));
  finishTransitions();
  EXPECT_EQ(takeLog(), (CallLog{"B:didDisappear", "A:didAppear"}));
}

// What the hairline code of the screens does: hide every image view among the subviews of the
// bar's subviews. That must hide the line under the bar and nothing of the items, and stay so.
TEST_F(NavigationControllerTest, HairlineIsAnImageViewUnderTheBarThatStaysHidden) {
  auto navigation = stack({a});
  show(navigation);
  auto bar = navigation->navigationBar();
  std::vector<std::shared_ptr<ImageView>> hairlines;
  for (const auto& subview : bar->subviews()) {
    for (const auto& inner : subview->subviews()) {
      auto image = std::dynamic_pointer_cast<ImageView>(inner);
      if (!image) continue;
      // Only an image view at most 1 point tall whose top is at or below the bar's bottom line
      // counts as the hairline; every image view found is hidden either way.
      if (image->frame().height() <= 1 && frameInWindow(*image).y() >= NavigationBar::height - 1)
        hairlines.push_back(image);
      image->setHidden(true);
    }
  }
  // Exactly one such line must exist.
  ASSERT_EQ(hairlines.size(), 1u);
  auto back = BarButtonItem::withImage(Image::filled(Color::whiteColor(), {20, 20}), BarButtonItemStyle::plain, b,
                                       &RecordingController::tapped);
  b->navigationItem()->setLeftBarButtonItem(back);
  navigation->pushViewController(b, true);
  finishTransitions();
  // After a push builds new bar items, the hairline is still hidden, and a button in the bar still
  // shows its image.
  EXPECT_TRUE(hairlines.front()->isHidden());
  auto button = findView<Button>(*bar);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(isShown(*button->imageView()));
}

// style sets up the bar; content is the expected frame of the top screen's view in the window.
struct ContentCase {
  const char* name;
  std::function<void(NavigationController&)> style;
  Rect content;
};

TEST_F(NavigationControllerTest, ScreenSitsUnderOrBelowTheBar) {
  // A translucent or hidden bar lets the screen fill the 375 by 667 window; an opaque bar moves it
  // down 64 points, leaving 603 of height.
  const ContentCase cases[] = {
      {"translucent", [](NavigationController&) {}, {0, 0, 375, 667}},
      {"opaque", [](NavigationController& n) { n.navigationBar()->setTranslucent(false); }, {0, 64, 375, 603}},
      {"hidden",
       [](NavigationController& n) {
         n.navigationBar()->setTranslucent(false);
         n.setNavigationBarHidden(true, false);
       },
       {0, 0, 375, 667}},
  };
  for (const auto& layout : cases) {
    SCOPED_TRACE(layout.name);
    auto top = screen("top");
    auto navigation = stack({top});
    show(navigation);
    layout.style(*navigation);
    // settle lets the layout change take effect before the frame is read.
    tester.settle();
    EXPECT_EQ(frameInWindow(*top->view()), layout.content);
  }
}

TEST_F(NavigationControllerTest, BarHidesAndShowsWithASlide) {
  auto navigation = stack({a});
  show(navigation);
  navigation->navigationBar()->setTranslucent(false);
  navigation->setNavigationBarHidden(true, true);
  EXPECT_FALSE(navigation->navigationBar()->isHidden()) << "still sliding out";
  tester.runFor(NavigationController::hideShowBarDuration);
  EXPECT_TRUE(navigation->navigationBar()->isHidden());
  // With the opaque bar gone, the screen moves up to the top of the window.
  EXPECT_EQ(frameInWindow(*a->view()).y(), 0);
  navigation->setNavigationBarHidden(false, true);
  EXPECT_FALSE(navigation->navigationBar()->isHidden());
  tester.runFor(NavigationController::hideShowBarDuration);
  // Shown again, the bar is back at y 0 and the screen starts below it at NavigationBar::height.
  EXPECT_EQ(frameInWindow(*navigation->navigationBar()).y(), 0);
  EXPECT_EQ(frameInWindow(*a->view()).y(), NavigationBar::height);
}

// Any screen above the root that asks hides the tab bar, and the root brings it back; the
// stack's view then fills the window.
TEST_F(NavigationControllerTest, PushedScreenHidesTheTabBarAndTheRootShowsIt) {
  auto navigation = stack({a});
  auto tabBarController = tabs({navigation, screen("other")});
  show(tabBarController);
  const auto& tabBar = tabBarController->tabBar();
  EXPECT_TRUE(isShown(*tabBar));
  // While the tab bar shows, the navigation view ends TabBar::height above the window's bottom.
  EXPECT_EQ(frameInWindow(*navigation->view()), (Rect{0, 0, 375, 667 - TabBar::height}));

  b->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(b, true);
  // Only b sets the flag, yet the tab bar stays hidden with c on top.
  navigation->pushViewController(c, true);  // does not ask, but one below does
  finishTransitions();
  EXPECT_TRUE(tabBar->isHidden());
  EXPECT_EQ(frameInWindow(*navigation->view()), (Rect{0, 0, 375, 667}));

  navigation->popToRootViewController(true);
  finishTransitions();
  EXPECT_TRUE(isShown(*tabBar));
  EXPECT_EQ(frameInWindow(*navigation->view()), (Rect{0, 0, 375, 667 - TabBar::height}));
}

// startX is where the touch begins, distance how far it travels and seconds how long it takes;
// leftOnStack is the expected stack size once the slide ends.
struct SwipeCase {
  const char* name;
  Stack stack;
  std::function<void(NavigationController&)> prepare;
  double startX;
  double distance;
  double seconds;
  std::size_t leftOnStack;
};

// The drag from the left edge pops only with a screen to go back to, and only when it goes far
// enough or fast enough.
TEST_F(NavigationControllerTest, SwipeFromTheLeftEdgePopsFromTheSecondScreenOn) {
  struct NeverBegin : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
  };
  auto neverBegin = std::make_shared<NeverBegin>();
  auto none = [](NavigationController&) {};
  // 250 points in half a second pops, and so do 100 points in 0.1 seconds, but 100 points over a
  // second does not. A start at x 60 pops nothing, nor does a root-only stack, a disabled
  // recognizer or a delegate that refuses.
  const SwipeCase cases[] = {
      {"second screen, far", {a, b}, none, 5, 250, 0.5, 1},
      {"second screen, short but fast", {a, b}, none, 5, 100, 0.1, 1},
      {"second screen, short and slow", {a, b}, none, 5, 100, 1.0, 2},
      {"root only", {a}, none, 5, 250, 0.5, 1},
      {"not from the edge", {a, b}, none, 60, 250, 0.5, 2},
      {"disabled",
       {a, b},
       [](NavigationController& n) { n.interactivePopGestureRecognizer()->setEnabled(false); },
       5,
       250,
       0.5,
       2},
      {"delegate says no",
       {a, b},
       [&](NavigationController& n) { n.interactivePopGestureRecognizer()->setDelegate(neverBegin); },
       5,
       250,
       0.5,
       2},
  };
  for (const auto& swipe : cases) {
    SCOPED_TRACE(swipe.name);
    auto navigation = stack(swipe.stack);
    show(navigation);
    swipe.prepare(*navigation);
    swipeFromLeftEdge(swipe.distance, swipe.startX, swipe.seconds);
    finishTransitions();
    EXPECT_EQ(navigation->viewControllers().size(), swipe.leftOnStack);
    // Whatever the outcome, the top screen ends untransformed and inside the navigation view,
    // which holds only it and the bar.
    EXPECT_EQ(navigation->topViewController()->view()->transform(), AffineTransform::identity());
    EXPECT_EQ(navigation->topViewController()->view()->superview(), navigation->view());
    EXPECT_EQ(navigation->view()->subviews().size(), 2u) << "the top screen and the bar";
  }
}

TEST_F(NavigationControllerTest, SwipeMakesTheCallsOfAPopOrOfItsReturn) {
  auto navigation = stack({a, b});
  show(navigation);
  swipeFromLeftEdge(250, 5, 0.5);
  finishTransitions();
  // A completed swipe logs exactly the calls of an animated pop.
  EXPECT_EQ(takeLog(), (CallLog{"A:viewDidLoad", "B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));

  navigation->pushViewController(b, false);
  log->clear();
  // A short, slow drag of 60 points fails: the log shows the pop's will-calls, then their reverse,
  // and b ends on top with didAppear.
  swipeFromLeftEdge(60, 5, 1.0);
  finishTransitions();
  EXPECT_EQ(takeLog(), (CallLog{"B:willDisappear", "A:willAppear", "A:willDisappear", "B:willAppear", "A:didDisappear",
                                "B:didAppear"}));
  EXPECT_EQ(navigation->viewControllers(), (Stack{a, b}));
  // b is again a child of the navigation controller after the pop is undone.
  EXPECT_EQ(b->navigationController(), navigation);
}

// While the finger is down the stack has already changed; the screen follows the finger.
TEST_F(NavigationControllerTest, SwipedScreenFollowsTheFinger) {
  auto navigation = stack({a, b});
  show(navigation);
  tester.host().touchBegan({5, 300});
  tester.runFor(0.05);
  // Moving the finger 100 points right puts b's view at x 100 while the touch is still down.
  tester.host().touchMoved({105, 300});
  tester.settle();
  EXPECT_EQ(navigation->viewControllers(), Stack{a});
  EXPECT_DOUBLE_EQ(frameInWindow(*b->view()).x(), 100);
  // The bar's title container already shows A's title.
  EXPECT_EQ(tester.viewWithText("A"), navigation->navigationBar()->titleContainer());
  tester.host().touchEnded({105, 300});
  finishTransitions();
}

// Records will-show and did-show calls with the screen's name; it casts each controller to
// RecordingController, so only such screens are shown under it.
class ShowRecorder : public NavigationControllerDelegate {
 public:
  void navigationControllerWillShowViewController(NavigationController&, ViewController& c, bool) override {
    calls.push_back("will:" + static_cast<RecordingController&>(c).name());
  }
  void navigationControllerDidShowViewController(NavigationController&, ViewController& c, bool) override {
    calls.push_back("did:" + static_cast<RecordingController&>(c).name());
  }
  CallLog calls;
};

// A push that another push cuts short never counts as shown: a delegate that turns the swipe
// off while a push runs keeps it off until the last screen is shown.
TEST_F(NavigationControllerTest, DelegateHearsOfEachScreenShown) {
  auto navigation = stack({a});
  auto recorder = std::make_shared<ShowRecorder>();
  navigation->setDelegate(recorder);
  show(navigation);
  // Showing the stack counts as showing its root.
  EXPECT_EQ(recorder->calls, (CallLog{"will:A", "did:A"}));
  recorder->calls.clear();

  // The second push starts before the first ends: B gets only a will-call, and only C gets a
  // did-call.
  navigation->pushViewController(b, true);
  navigation->pushViewController(c, true);
  EXPECT_EQ(recorder->calls, (CallLog{"will:B", "will:C"}));
  finishTransitions();
  EXPECT_EQ(recorder->calls, (CallLog{"will:B", "will:C", "did:C"}));
}

// What a subclass makes of the stack: every pushed screen gets a back button of its own, the swipe
// is off while a push runs and back on once the screen is shown, it begins only above the root,
// and every pop animates.
class BackButtonNavigation : public NavigationController,
                             public NavigationControllerDelegate,
                             public GestureRecognizerDelegate {
 public:
  // Makes itself both its own delegate and the swipe's delegate from shared_from_this, so it has
  // to be owned by a shared_ptr when its view loads.
  void viewDidLoad() override {
    auto self = std::static_pointer_cast<BackButtonNavigation>(shared_from_this());
    setDelegate(self);
    interactivePopGestureRecognizer()->setDelegate(self);
  }
  // The back button targets pop on touchUpInside; the swipe stays off until
  // navigationControllerDidShowViewController turns it back on.
  void pushViewController(std::shared_ptr<ViewController> controller, bool animated) override {
    auto button = std::make_shared<Button>(Rect{0, 0, 40, 30});
    button->setTitle("back");
    button->addTarget(std::static_pointer_cast<BackButtonNavigation>(shared_from_this()), &BackButtonNavigation::pop,
                      ControlEvent::touchUpInside);
    controller->navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(button));
    interactivePopGestureRecognizer()->setEnabled(false);
    NavigationController::pushViewController(std::move(controller), animated);
  }
  // The animated flag is ignored; the base pop is always asked to animate.
  std::shared_ptr<ViewController> popViewController(bool) override {
    return NavigationController::popViewController(true);
  }
  void pop() { popViewController(true); }
  void navigationControllerDidShowViewController(NavigationController&, ViewController&, bool) override {
    interactivePopGestureRecognizer()->setEnabled(true);
  }
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return viewControllers().size() > 1; }
};

TEST_F(NavigationControllerTest, SubclassGivesBackButtonsAndGuardsTheSwipe) {
  auto navigation = std::make_shared<BackButtonNavigation>();
  // The subclass gives even the root a back button, so the test removes it by hand.
  navigation->pushViewController(a, false);
  a->navigationItem()->setLeftBarButtonItem(nullptr);
  show(navigation);
  EXPECT_EQ(tester.viewWithText("back"), nullptr) << "the root shows none";
  const auto& swipe = navigation->interactivePopGestureRecognizer();
  EXPECT_TRUE(swipe->isEnabled());

  // B's push never reaches did-show because C's push cut it short, so the swipe stays off until C
  // is shown.
  navigation->pushViewController(b, true);
  tester.runFor(0.1);
  navigation->pushViewController(c, true);
  tester.runFor(0.1);
  EXPECT_FALSE(swipe->isEnabled()) << "the first push ended, but the second runs";
  finishTransitions();
  EXPECT_TRUE(swipe->isEnabled());

  // Every pop animates, even when asked not to.
  navigation->popViewController(false);
  EXPECT_TRUE(navigation->isTransitioning());
  finishTransitions();
  ASSERT_NE(tester.viewWithText("back"), nullptr);
  // Tapping the subclass's own back button pops through pop.
  EXPECT_TRUE(tester.tapText("back"));
  finishTransitions();
  EXPECT_EQ(navigation->viewControllers(), Stack{a});

  // With b pushed unanimated, one swipe pops it; the second swipe, on the root alone, is refused
  // by gestureRecognizerShouldBegin.
  navigation->pushViewController(b, false);
  swipeFromLeftEdge(250, 5, 0.5);
  finishTransitions();
  EXPECT_EQ(navigation->viewControllers(), Stack{a});
  swipeFromLeftEdge(250, 5, 0.5);
  finishTransitions();
  EXPECT_EQ(navigation->viewControllers(), Stack{a});
}

// shown is the colour expected at one point of the bar, left of the title.
struct BarBackgroundCase {
  const char* name;
  bool translucent;
  bool seeThroughImage;
  Color shown;
};

// A background image takes the place of the bar tint: a see-through one on a translucent bar
// shows what lies under it (a layer put at the bottom of the bar), an opaque bar backs it with
// its tint.
TEST_F(NavigationControllerTest, BackgroundImageTakesThePlaceOfTheBarTint) {
  const Color tint = Color::rgb(0, 0, 255), under = Color::rgb(255, 0, 0);
  const BarBackgroundCase cases[] = {
      {"translucent, see-through image", true, true, under},
      {"opaque, see-through image", false, true, tint},
      {"opaque, no image", false, false, tint},
  };
  for (const auto& look : cases) {
    SCOPED_TRACE(look.name);
    auto navigation = stack({screen("top")});
    show(navigation);
    const auto& bar = navigation->navigationBar();
    auto layer = std::make_shared<View>(bar->bounds());
    layer->setBackgroundColor(under);
    bar->insertSubview(layer, 0);
    bar->setBarTintColor(tint);
    bar->setTranslucent(look.translucent);
    // A 1 by 1 clear image serves as the see-through background.
    if (look.seeThroughImage) bar->setBackgroundImage(Image::filled(Color::clearColor(), {1, 1}));
    // drawFrame renders the window so that a pixel can be read.
    Canvas& frame = tester.host().drawFrame();
    // Left of the title, below the status bar area.
    EXPECT_EQ(frame.colorAt({10, 40}), look.shown);
  }
}

}  // namespace
}  // namespace kit
