#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"

namespace kit {
namespace {

std::shared_ptr<View> tagged(int tag) {
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  view->setTag(tag);
  return view;
}

TEST(View, ViewWithTagSearchesDepthFirstFromItself) {
  auto root = tagged(5);
  auto a = tagged(1), b = tagged(2), deep = tagged(2), c = tagged(3);
  a->addSubview(deep);
  root->addSubview(a);
  root->addSubview(b);
  b->addSubview(c);
  EXPECT_EQ(root->viewWithTag(5), root);
  EXPECT_EQ(root->viewWithTag(2), deep) << "depth first: the first branch before the next sibling";
  EXPECT_EQ(root->viewWithTag(3), c);
  EXPECT_EQ(root->viewWithTag(9), nullptr);
}

TEST(View, SubviewOrderAndOwnership) {
  auto parent = std::make_shared<View>();
  auto a = tagged(1), b = tagged(2), c = tagged(3);
  parent->addSubview(a);
  parent->addSubview(b);
  parent->insertSubview(c, 0);
  auto order = [&] {
    std::vector<int> tags;
    for (const auto& v : parent->subviews()) tags.push_back(v->tag());
    return tags;
  };
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
  parent->bringSubviewToFront(c.get());
  parent->insertSubviewBelow(b, a.get());
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(a->superview(), parent);

  auto other = std::make_shared<View>();
  other->addSubview(a);
  EXPECT_EQ(order(), (std::vector<int>{2, 3})) << "a view has one superview";
  EXPECT_EQ(a->superview(), other);

  std::weak_ptr<View> weakChild = b;
  b.reset();
  parent.reset();
  EXPECT_TRUE(weakChild.expired()) << "the parent owned its child";
  EXPECT_EQ(c->superview(), nullptr);
}

TEST(View, FrameObserversHearEveryFrameChange) {
  auto view = std::make_shared<View>(Rect{0, 0, 100, 50});
  std::vector<Rect> frames;
  int owner = 0;
  view->addFrameObserver(&owner, [&](View& v) { frames.push_back(v.frame()); });
  view->setFrame({10, 0, 100, 50});
  view->setCenter({60, 40});
  view->setFrame({10, 15, 100, 50});  // unchanged: not told
  view->setTransform(AffineTransform::scale(2, 1));
  view->removeFrameObserver(&owner);
  view->setFrame({0, 0, 1, 1});
  EXPECT_EQ(frames, (std::vector<Rect>{{10, 0, 100, 50}, {10, 15, 100, 50}, {-40, 15, 200, 50}}));
}

class CountingView : public View {
 public:
  int layouts = 0;
  void layoutSubviews() override { ++layouts; }
};

TEST(View, LayoutRunsOncePerRequestBeforeTheNextFrame) {
  UiTester ui;
  auto view = std::make_shared<CountingView>();
  ui.show(view);
  int before = view->layouts;
  EXPECT_GE(before, 1);
  view->setNeedsLayout();
  view->setNeedsLayout();
  EXPECT_EQ(view->layouts, before) << "not at once";
  ui.settle();
  EXPECT_EQ(view->layouts, before + 1);
  ui.host().drawFrame();
  EXPECT_FALSE(ui.host().drawFrameIfNeeded());
  view->setBackgroundColor(Color::redColor());
  EXPECT_TRUE(ui.host().drawFrameIfNeeded()) << "a change asks for a frame";
  EXPECT_EQ(view->layouts, before + 1);
}

TEST(View, SizeToFitUsesSizeThatFits) {
  auto indicator = std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::whiteLarge);
  indicator->setFrame({5, 5, 1, 1});
  indicator->sizeToFit();
  EXPECT_EQ(indicator->frame(), (Rect{5, 5, 37, 37}));
}

TEST(View, ActivityIndicatorHidesWhenStopped) {
  UiTester ui;
  auto indicator = std::make_shared<ActivityIndicator>();
  ui.show(indicator);
  EXPECT_TRUE(indicator->isHidden());
  indicator->startAnimating();
  EXPECT_FALSE(indicator->isHidden());
  ui.host().drawFrame();
  ui.runFor(0.1);
  EXPECT_TRUE(ui.host().drawFrameIfNeeded()) << "the spinner turns";
  indicator->stopAnimating();
  EXPECT_TRUE(indicator->isHidden());
}

TEST(View, RemovingTheFirstResponderResignsIt) {
  UiTester ui;
  auto root = std::make_shared<View>();
  auto field = std::make_shared<TextField>(Rect{10, 10, 200, 30});
  root->addSubview(field);
  ui.show(root);
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(ui.window().isKeyboardVisible());
  field->removeFromSuperview();
  EXPECT_EQ(ui.window().firstResponder(), nullptr);
  EXPECT_FALSE(field->isEditing());
  EXPECT_FALSE(ui.window().isKeyboardVisible());
}

class LifeCycle : public ApplicationDelegate {
 public:
  std::vector<std::string> events;
  bool didFinishLaunching(Application&, const Value&) override {
    events.push_back("launch");
    return true;
  }
  void applicationWillResignActive(Application&) override { events.push_back("resign"); }
  void applicationDidEnterBackground(Application&) override { events.push_back("background"); }
  void applicationWillEnterForeground(Application&) override { events.push_back("foreground"); }
  void applicationDidBecomeActive(Application&) override { events.push_back("active"); }
  void applicationWillTerminate(Application&) override { events.push_back("terminate"); }
};

TEST(ApplicationTest, LifeCycleStateAndRecords) {
  UiTester ui;
  Application& app = Application::shared();
  EXPECT_EQ(&app, &ui.host().application());
  EXPECT_EQ(app.keyWindow().get(), &ui.window());
  auto delegate = std::make_shared<LifeCycle>();
  app.setDelegate(delegate);
  app.launch();
  EXPECT_EQ(app.applicationState(), ApplicationState::active);
  app.enterBackground();
  EXPECT_EQ(app.applicationState(), ApplicationState::background);
  app.becomeActive();
  app.terminate();
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"launch", "active", "resign", "background", "foreground",
                                                        "active", "terminate"}));

  std::vector<std::string> handed;
  app.setURLOpener([&](const std::string& url) {
    handed.push_back(url);
    return false;
  });
  EXPECT_FALSE(app.openURL("tel://10086"));
  EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"tel://10086"});
  EXPECT_EQ(handed, std::vector<std::string>{"tel://10086"});

  LocalNotification morning{1'500'000'000, "入园提醒", "", 1, Value{{"id", 1}}};
  LocalNotification evening{1'500'040'000, "离园提醒", "", 1, Value{{"id", 2}}};
  app.scheduleLocalNotification(morning);
  app.scheduleLocalNotification(evening);
  app.cancelLocalNotification(morning);
  ASSERT_EQ(app.scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(app.scheduledLocalNotifications().front().alertBody, "离园提醒");
  app.vibrate();
  app.playSound("message");
  EXPECT_EQ(app.vibrationCount(), 1);
  EXPECT_EQ(app.playedSounds(), std::vector<std::string>{"message"});
}

TEST(ApplicationTest, AUrlNothingOpensTellsTheUser) {
  UiTester ui;
  Application& app = Application::shared();
  bool handled = true;
  app.setURLOpener([&](const std::string&) { return handled; });
  EXPECT_TRUE(app.openURL("https://example.test/app"));
  EXPECT_EQ(Toast::current(ui.window()), nullptr);

  handled = false;
  EXPECT_FALSE(app.openURL("https://example.test/app"));
  const auto toast = Toast::current(ui.window());
  ASSERT_NE(toast, nullptr) << "a URL that opened nothing says so";
  EXPECT_EQ(toast->label()->text(), Application::urlDidNotOpenMessage);
}

}  // namespace
}  // namespace kit
