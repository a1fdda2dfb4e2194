/*
 * Drives gesture recognizers on a pad view with the tester's simulated touches and clock, and
 * checks the states their actions see. attach builds a recognizer whose action appends each state
 * to a caller's vector and adds it to the pad, so a whole sequence such as began, changed, ended
 * can be compared at once. The tests cover a single tap waiting on a double tap, long press
 * timing, pan translation and velocity, swipe direction and speed, screen edge pans, buttons
 * beside a parent recognizer, touch cancellation and delegate decisions.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/LongPressGestureRecognizer.h"
#include "kit/ui/PanGestureRecognizer.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"
#include "kit/ui/SwipeGestureRecognizer.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace kit {
namespace {

using State = GestureRecognizerState;

// A full-screen view with a pad at {50,100,275,300} that gestures attach to.
class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_shared<View>();
    pad = std::make_shared<View>(Rect{50, 100, 275, 300});
    root->addSubview(pad);
    ui.show(root);
  }

  // Records each state the recognizer's actions see.
  template <class Recognizer>
  std::shared_ptr<Recognizer> attach(std::vector<State>& states) {
    // The action holds states by reference, so the vector must stay alive while touches can still
    // reach this recognizer; each test keeps it for its whole body.
    auto recognizer = std::make_shared<Recognizer>([&states](GestureRecognizer& g) { states.push_back(g.state()); });
    pad->addGestureRecognizer(recognizer);
    return recognizer;
  }

  UiTester ui;
  std::shared_ptr<View> pad;
  // The pad's middle: 50 + 275/2 across and 100 + 300/2 down.
  const Point centre{187.5, 250};
};

// Makes whichever recognizer it is set on wait for any double tap recognizer to fail, giving the
// same order as requireGestureRecognizerToFail does.
class WaitsForOthers : public GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldRequireFailureOfGestureRecognizer(GestureRecognizer&, GestureRecognizer& other) override {
    auto* tap = dynamic_cast<TapGestureRecognizer*>(&other);
    return tap && tap->numberOfTapsRequired() == 2;
  }
};

// The single tap waits for the double tap, told either by the recognizer or by its delegate.
TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail) {
  for (bool byDelegate : {false, true}) {
    SCOPED_TRACE(byDelegate ? "by delegate" : "by recognizer");
    // The list is copied first, because removing from the pad's own list while walking it would
    // change it under the loop; this clears both taps left by the previous pass.
    for (const auto& recognizer : std::vector(pad->gestureRecognizers()))
      pad->removeGestureRecognizer(recognizer.get());
    std::vector<State> single, twice;
    auto tap = attach<TapGestureRecognizer>(single);
    auto doubleTap = attach<TapGestureRecognizer>(twice);
    doubleTap->setNumberOfTapsRequired(2);
    auto delegate = std::make_shared<WaitsForOthers>();
    if (byDelegate) {
      tap->setDelegate(delegate);
    } else {
      tap->requireGestureRecognizerToFail(doubleTap);
    }

    ui.tapAt(centre);
    // Just short of the double tap window the single tap must still be pending; another 0.1
    // seconds passes the window, so the double tap fails and the single tap ends.
    ui.runFor(TapGestureRecognizer::maximumTapInterval - 0.05);
    EXPECT_TRUE(single.empty()) << "fired before the double tap could fail";
    ui.runFor(0.1);
    EXPECT_EQ(single, std::vector<State>{State::ended});
    EXPECT_TRUE(twice.empty());

    single.clear();
    // A one second pause keeps the earlier tap out of this sequence; two taps 0.1 seconds and 5
    // points apart then make a double tap, and the single tap, having waited, fails without
    // reporting.
    ui.runFor(1);
    ui.tapAt(centre);
    ui.runFor(0.1);
    ui.tapAt({centre.x + 5, centre.y});
    ui.runFor(1);
    EXPECT_EQ(twice, std::vector<State>{State::ended});
    EXPECT_TRUE(single.empty());
  }
}

TEST_F(GestureTest, LongPressBeginsByTheClock) {
  std::vector<State> states;
  auto press = attach<LongPressGestureRecognizer>(states);
  ui.host().touchBegan(centre);
  // Held 0.05 seconds short of the minimum duration nothing is reported; 0.1 more crosses it and
  // the press begins with the finger still.
  ui.runFor(press->minimumPressDuration() - 0.05);
  EXPECT_TRUE(states.empty());
  ui.runFor(0.1);
  EXPECT_EQ(states, std::vector<State>{State::began});
  // Once begun, a move reports changed and lifting reports ended.
  ui.host().touchMoved({centre.x + 30, centre.y});
  ui.host().touchEnded({centre.x + 30, centre.y});
  ui.settle();
  EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::ended}));

  states.clear();
  ui.host().touchBegan(centre);
  ui.runFor(0.2);
  ui.host().touchEnded(centre);
  ui.runFor(1);
  EXPECT_TRUE(states.empty()) << "a short press is no long press";
}

// How a grid item is lifted and moved: the press is held past the long press, then dragged.
TEST_F(GestureTest, PressHoldAndDragLiftsThenFollowsTheFinger) {
  std::vector<State> states;
  std::vector<Point> locations;
  auto press = attach<LongPressGestureRecognizer>(states);
  press->addTarget([&](GestureRecognizer& g) { locations.push_back(g.locationInView(nullptr)); });
  // The hold of minimumPressDuration plus 0.1 lets the press begin before the finger moves; the 5
  // passed last matches the five changed states the drag must produce, and the final location is
  // the drag's end in window coordinates.
  ui.pressHoldAndDrag(centre, {centre.x + 100, centre.y + 50}, press->minimumPressDuration() + 0.1, 0.5, 5);
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states.front(), State::began);
  EXPECT_EQ(states.back(), State::ended);
  EXPECT_EQ(std::count(states.begin(), states.end(), State::changed), 5);
  EXPECT_EQ(locations.back(), (Point{centre.x + 100, centre.y + 50}));

  // Without the hold the same drag is no long press.
  states.clear();
  // With no hold the finger moves at once, so the long press must never begin.
  ui.dragAtSpeed(centre, {centre.x + 100, centre.y + 50}, 200);
  EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, PanReportsTranslationAndVelocity) {
  std::vector<State> states;
  auto pan = attach<PanGestureRecognizer>(states);
  Point endTranslation, endVelocity;
  pan->addTarget([&](GestureRecognizer& g) {
    auto& p = static_cast<PanGestureRecognizer&>(g);
    if (g.state() == State::ended) {
      endTranslation = p.translationInView(pad.get());
      endVelocity = p.velocityInView(nullptr);
    }
  });
  // Moving 100 by 20 in 0.5 seconds gives that translation in pad coordinates and a velocity near
  // 100/0.5 = 200 and 20/0.5 = 40 points per second in window coordinates.
  ui.dragAt(centre, {centre.x + 100, centre.y + 20}, 0.5, 10);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), State::began);
  EXPECT_EQ(states.back(), State::ended);
  EXPECT_NEAR(endTranslation.x, 100, 1e-6);
  EXPECT_NEAR(endTranslation.y, 20, 1e-6);
  EXPECT_NEAR(endVelocity.x, 200, 1);
  EXPECT_NEAR(endVelocity.y, 40, 1);

  states.clear();
  // A 5 point move must not begin a pan at all, so any recorded state fails.
  ui.dragAt(centre, {centre.x + 5, centre.y}, 0.2, 5);
  EXPECT_TRUE(states.empty()) << "too short a move to pan";
}

// One stroke from the pad's middle: by is the offset of its end, seconds its duration, and
// recognized whether a swipe allowing left and up should end on it.
struct SwipeCase {
  std::string name;
  Point by;
  double seconds;
  bool recognized;
};

class SwipeTest : public GestureTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, RecognizesQuickStraightStrokesInItsDirection) {
  std::vector<State> states;
  auto swipe = attach<SwipeGestureRecognizer>(states);
  swipe->setDirection(SwipeDirection::left | SwipeDirection::up);
  const SwipeCase& c = GetParam();
  ui.dragAt(centre, {centre.x + c.by.x, centre.y + c.by.y}, c.seconds, 8);
  EXPECT_EQ(states, c.recognized ? std::vector<State>{State::ended} : std::vector<State>{});
}

// With only left and up allowed, a right stroke, one taking 2 seconds, one of 30 points and one
// going 90 down for 100 left are refused, while drift of 10 or 5 points across the main direction
// still counts.
INSTANTIATE_TEST_SUITE_P(
    Strokes, SwipeTest,
    ::testing::Values(SwipeCase{"left", {-120, 10}, 0.2, true}, SwipeCase{"up", {5, -100}, 0.2, true},
                      SwipeCase{"right", {120, 0}, 0.2, false}, SwipeCase{"tooSlow", {-120, 0}, 2.0, false},
                      SwipeCase{"tooShort", {-30, 0}, 0.2, false}, SwipeCase{"diagonal", {-100, 90}, 0.2, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(GestureTest, ScreenEdgePanStartsOnlyAtItsEdge) {
  // A separate root carries the edge recognizer: a drag from x 100 must leave it quiet, while one
  // starting 5 points from the left edge begins it.
  auto root = std::make_shared<View>();
  std::vector<State> states;
  auto edgePan =
      std::make_shared<ScreenEdgePanGestureRecognizer>([&](GestureRecognizer& g) { states.push_back(g.state()); });
  root->addGestureRecognizer(edgePan);
  ui.show(root);
  ui.dragAt({100, 300}, {250, 300});
  EXPECT_TRUE(states.empty());
  ui.dragAt({5, 300}, {150, 300});
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), State::began);
}

TEST_F(GestureTest, ButtonKeepsItsTapFromAParentTapRecognizer) {
  std::vector<State> parentTaps;
  attach<TapGestureRecognizer>(parentTaps);
  // The button at {10,10,100,44} inside the pad takes its own tap and the pad's tap recognizer
  // sees none; a tap 100 points below the pad's middle, clear of the button, does reach the
  // recognizer.
  auto button = std::make_shared<Button>(Rect{10, 10, 100, 44});
  int pressed = 0;
  button->addTarget([&](Control&) { ++pressed; }, ControlEvent::touchUpInside);
  pad->addSubview(button);
  ASSERT_TRUE(ui.tap(*button));
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(parentTaps.empty());
  ui.tapAt({centre.x, centre.y + 100});
  EXPECT_EQ(parentTaps, std::vector<State>{State::ended});
}

TEST_F(GestureTest, RecognizedPanCancelsTheTouchesOfTheViewUnderIt) {
  std::vector<State> pans;
  attach<PanGestureRecognizer>(pans);
  auto button = std::make_shared<Button>(Rect{10, 10, 200, 44});
  std::vector<std::string> events;
  button->addTarget([&](Control&) { events.push_back("down"); }, ControlEvent::touchDown);
  button->addTarget([&](Control&) { events.push_back("cancel"); }, ControlEvent::touchCancel);
  button->addTarget([&](Control&) { events.push_back("up"); }, ControlEvent::touchUpInside);
  pad->addSubview(button);
  // Dragging 60 points across the button lets the pad's pan recognize, which ends the button's
  // touch with a cancel instead of a touch up.
  ASSERT_TRUE(ui.drag(*button, {60, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "cancel"}));
  EXPECT_FALSE(pans.empty());

  // Without cancelling, the button sees its whole touch.
  events.clear();
  // front() is the pan attached above, the pad's only recognizer in this test.
  pad->gestureRecognizers().front()->setCancelsTouchesInView(false);
  ASSERT_TRUE(ui.drag(*button, {60, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

// Its fields let a test switch, between drags, whether the recognizer it delegates may begin and
// whether it may recognize alongside another.
class Consent : public GestureRecognizerDelegate {
 public:
  bool begin = true;
  bool together = false;
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
  bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                           GestureRecognizer&) override {
    return together;
  }
};

TEST_F(GestureTest, DelegateDecidesBeginningAndSimultaneousRecognition) {
  std::vector<State> first, second;
  auto a = attach<PanGestureRecognizer>(first);
  auto b = attach<PanGestureRecognizer>(second);
  auto consent = std::make_shared<Consent>();
  a->setDelegate(consent);

  // Only a consults the delegate: at first the two pans exclude each other and a wins, allowing
  // simultaneous recognition lets both run, and refusing a's beginning leaves the drag to b alone.
  ui.dragAt(centre, {centre.x + 80, centre.y});
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(second.empty()) << "the first pan excludes the second";

  first.clear();
  consent->together = true;
  ui.dragAt(centre, {centre.x + 80, centre.y});
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(second.empty());

  first.clear();
  second.clear();
  consent->begin = false;
  ui.dragAt(centre, {centre.x + 80, centre.y});
  EXPECT_TRUE(first.empty());
  EXPECT_FALSE(second.empty());
}

}  // namespace
}  // namespace kit
