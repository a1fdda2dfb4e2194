#include <functional>

#include "ControllersFixture.h"
#include "kit/foundation/NotificationCenter.h"

namespace kit {
namespace {

using ControllerLifecycleTest = ControllersTest;

// The screens of one case: `a` on screen first, `b` the one that comes.
struct Stage {
  std::shared_ptr<RecordingController> a;
  std::shared_ptr<RecordingController> b;
  std::shared_ptr<NavigationController> navigation;
  std::shared_ptr<TabBarController> tabs;
};

struct LifecycleCase {
  const char* name;
  std::function<void(ControllerLifecycleTest&, Stage&)> setUp;
  std::function<void(ControllerLifecycleTest&, Stage&)> change;
  CallLog atOnce;
  CallLog afterTransition;
};

class ControllerLifecycleOrderTest : public ControllerLifecycleTest {
 public:
  void run(const LifecycleCase& c) {
    Stage stage{screen("A"), screen("B"), nullptr, nullptr};
    c.setUp(*this, stage);
    log->clear();
    c.change(*this, stage);
    EXPECT_EQ(takeLog(), c.atOnce) << "at once";
    finishTransitions();
    EXPECT_EQ(takeLog(), c.afterTransition) << "after the transition";
  }
};

TEST_F(ControllerLifecycleOrderTest, CallsComeInThePlatformsOrder) {
  auto inStack = [](ControllerLifecycleTest& t, Stage& s) {
    s.navigation = t.stack({s.a});
    t.show(s.navigation);
  };
  auto bothInStack = [](ControllerLifecycleTest& t, Stage& s) {
    s.navigation = t.stack({s.a, s.b});
    t.show(s.navigation);
  };
  auto aAtRoot = [](ControllerLifecycleTest& t, Stage& s) { t.show(s.a); };
  const LifecycleCase cases[] = {
      {"push animated",
       inStack,
       [](ControllerLifecycleTest&, Stage& s) { s.navigation->pushViewController(s.b, true); },
       {"B:viewDidLoad", "A:willDisappear", "B:willAppear"},
       {"A:didDisappear", "B:didAppear"}},
      {"push at once",
       inStack,
       [](ControllerLifecycleTest&, Stage& s) { s.navigation->pushViewController(s.b, false); },
       {"B:viewDidLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"},
       {}},
      {"push onto an empty stack",
       [](ControllerLifecycleTest& t, Stage& s) {
         s.navigation = t.stack({});
         t.show(s.navigation);
       },
       [](ControllerLifecycleTest&, Stage& s) { s.navigation->pushViewController(s.b, true); },
       {"B:viewDidLoad", "B:willAppear", "B:didAppear"},
       {}},
      {"pop animated",
       bothInStack,
       [](ControllerLifecycleTest&, Stage& s) { s.navigation->popViewController(true); },
       {"A:viewDidLoad", "B:willDisappear", "A:willAppear"},
       {"B:didDisappear", "A:didAppear"}},
      {"present",
       aAtRoot,
       [](ControllerLifecycleTest&, Stage& s) { s.a->presentViewController(s.b, true); },
       {"B:viewDidLoad", "A:willDisappear", "B:willAppear"},
       {"B:didAppear", "A:didDisappear"}},
      {"dismiss",
       [](ControllerLifecycleTest& t, Stage& s) {
         t.show(s.a);
         s.a->presentViewController(s.b, false);
       },
       [](ControllerLifecycleTest&, Stage& s) { s.b->dismissViewController(true); },
       {"B:willDisappear", "A:willAppear"},
       {"A:didAppear", "B:didDisappear"}},
      {"present from a screen inside a stack inside tabs",
       [](ControllerLifecycleTest& t, Stage& s) {
         s.navigation = t.stack({s.a});
         t.show(t.tabs({s.navigation}));
       },
       [](ControllerLifecycleTest&, Stage& s) { s.a->presentViewController(s.b, true); },
       {"B:viewDidLoad", "A:willDisappear", "B:willAppear"},
       {"B:didAppear", "A:didDisappear"}},
      {"tab switch",
       [](ControllerLifecycleTest& t, Stage& s) {
         s.tabs = t.tabs({s.a, s.b});
         t.show(s.tabs);
       },
       [](ControllerLifecycleTest&, Stage& s) { s.tabs->setSelectedIndex(1); },
       {"B:viewDidLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"},
       {}},
      {"window root change",
       aAtRoot,
       [](ControllerLifecycleTest& t, Stage& s) { t.tester.window().setRootContent(s.b); },
       {"B:viewDidLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

// Each begin gets its end: a second push cut short by a third ends the first at once, and the
// screen it brought leaves again.
TEST_F(ControllerLifecycleTest, PushDuringAPushEndsTheFirstBeforeStarting) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  auto navigation = stack({a});
  show(navigation);
  navigation->pushViewController(b, true);
  tester.runFor(0.1);
  navigation->pushViewController(c, true);
  EXPECT_EQ(takeLog(), (CallLog{"B:viewDidLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear",
                                "C:viewDidLoad", "B:willDisappear", "C:willAppear"}));
  finishTransitions();
  EXPECT_EQ(takeLog(), (CallLog{"B:didDisappear", "C:didAppear"}));
  EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a, b, c}));
}

// Off screen nothing is called and no view loads; the top screen hears it when the stack appears.
TEST_F(ControllerLifecycleTest, StackOffScreenCallsNothingUntilItAppears) {
  auto a = screen("A"), b = screen("B");
  auto navigation = stack({a});
  navigation->pushViewController(b, true);
  navigation->loadViewIfNeeded();
  EXPECT_EQ(takeLog(), CallLog{});
  show(screen("X"));
  tester.window().setRootContent(navigation);
  EXPECT_EQ(takeLog(), (CallLog{"X:willDisappear", "B:viewDidLoad", "B:willAppear", "X:didDisappear", "B:didAppear"}));
  EXPECT_FALSE(a->isViewLoaded());
}

TEST_F(ControllerLifecycleTest, ViewLoadsOnceOnFirstAccess) {
  auto a = screen("A");
  EXPECT_FALSE(a->isViewLoaded());
  auto view = a->view();
  EXPECT_EQ(a->view(), view);
  EXPECT_EQ(takeLog(), CallLog{"A:viewDidLoad"});
  EXPECT_EQ(view->viewController().get(), a.get());
  EXPECT_EQ(view->frame(), tester.window().bounds());
}

TEST_F(ControllerLifecycleTest, MemoryWarningReachesLiveScreensOnly) {
  auto a = screen("A");
  std::weak_ptr<RecordingController> gone = screen("B");
  ASSERT_TRUE(gone.expired());
  NotificationCenter::defaultCenter().post(ApplicationDidReceiveMemoryWarningNotification);
  EXPECT_EQ(takeLog(), CallLog{"A:memoryWarning"});
}

// The old root and everything it holds (stacks, tabs, screens whose bar buttons target them,
// what it presents) go when the window takes another root.
TEST_F(ControllerLifecycleTest, OldRootIsReleasedWithItsScreens) {
  std::weak_ptr<ViewController> weakTabs, weakStack, weakRoot, weakPushed, weakPresented;
  {
    auto root = screen("root"), pushed = screen("pushed"), presented = screen("presented");
    pushed->navigationItem()->setRightBarButtonItem(
        BarButtonItem::withTitle("save", BarButtonItemStyle::done, pushed, &RecordingController::tapped));
    auto navigation = stack({root});
    auto tabBarController = tabs({navigation, screen("other")});
    show(tabBarController);
    navigation->pushViewController(pushed, true);
    finishTransitions();
    pushed->presentViewController(presented, true);
    finishTransitions();
    weakTabs = tabBarController;
    weakStack = navigation;
    weakRoot = root;
    weakPushed = pushed;
    weakPresented = presented;
  }
  ASSERT_FALSE(weakPresented.expired());
  auto next = screen("next");
  tester.window().setRootContent(next);
  tester.settle();
  for (const auto* weak : {&weakTabs, &weakStack, &weakRoot, &weakPushed, &weakPresented}) {
    EXPECT_TRUE(weak->expired());
  }
  // What the old root presented left the window with it.
  EXPECT_EQ(tester.window().subviews().front(), next->view());
  EXPECT_EQ(tester.viewWithText("presented"), nullptr);
}

}  // namespace
}  // namespace kit
