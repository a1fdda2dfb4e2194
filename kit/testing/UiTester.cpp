/*
 * Acts as a person on a headless host, with time moved only by the tester's manual clock. Each
 * gesture settles first, checks through reachable that its view can really be touched, sends touch
 * events to the host and settles again. That way layout and pending work are current before the
 * next check. Time advances through step, runFor and runUntil, which move the clock and then
 * settle, so timers and recognizers see time pass. Failures come back as gtest assertion results
 * that name the view and what blocks it.
 */
#include "kit/testing/UiTester.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "kit/foundation/Bundle.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/KeyboardView.h"
#include "kit/ui/TextRange.h"

namespace kit {
namespace {

constexpr double tapDuration = 0.05;

// Gives the demangled dynamic type name, then the tag and the shown text when there are any. It
// falls back to the mangled name when demangling fails.
std::string describe(const View& view) {
  int status = 0;
  const char* mangled = typeid(view).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  std::ostringstream out;
  out << name;
  if (view.tag() != 0) out << " (tag " << view.tag() << ")";
  std::string text = shownText(view);
  if (!text.empty()) out << " \"" << text << "\"";
  return out.str();
}

std::string at(Point p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

}  // namespace

// Resets the main run loop before installing the clock, so work queued earlier cannot run on this
// tester's time.
UiTester::LoopClock::LoopClock() : clock(std::make_shared<ManualClock>()) {
  RunLoop::main().reset();
  RunLoop::main().setClock(clock);
}

UiTester::LoopClock::~LoopClock() { RunLoop::main().reset(); }

UiTester::UiTester(Size size, double scale) : host_(size, scale) {}

UiTester::~UiTester() = default;

void UiTester::show(std::shared_ptr<View> view) {
  window().setRootView(std::move(view));
  settle();
}

// MARK: touches

Point UiTester::centreOf(const View& view) const { return view.convertPointToView(view.bounds().center(), nullptr); }

::testing::AssertionResult UiTester::reachable(const View& view, Point point) {
  // Checks run from the plainest to the hit test, so the message names the first thing that is
  // wrong.
  if (view.window() != host_.window().get())
    return ::testing::AssertionFailure() << describe(view) << " is not in the window";
  if (!isShown(view)) return ::testing::AssertionFailure() << describe(view) << " is hidden";
  if (view.bounds().isEmpty()) return ::testing::AssertionFailure() << describe(view) << " has no size";
  if (!window().bounds().contains(point)) {
    return ::testing::AssertionFailure() << describe(view) << " is off screen at " << at(point);
  }
  auto hit = window().hitTest(point);
  if (!hit)
    return ::testing::AssertionFailure() << "nothing takes touches at " << at(point) << " over " << describe(view);
  // The touch may land on the view, inside it, or pass through it to a container.
  if (hit.get() != &view && !hit->isDescendantOf(&view) && !view.isDescendantOf(hit.get())) {
    return ::testing::AssertionFailure() << describe(view) << " is covered by " << describe(*hit) << " at "
                                         << at(point);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult UiTester::tap(const View& view) {
  // Settles first so that the centre and visibility reflect the latest layout.
  settle();
  Point point = centreOf(view);
  auto result = reachable(view, point);
  if (result) tapAt(point);
  return result;
}

::testing::AssertionResult UiTester::tapText(std::string_view text) {
  settle();
  auto view = viewWithText(text);
  if (!view) return ::testing::AssertionFailure() << "no shown view with the text \"" << text << "\"";
  return tap(*view);
}

::testing::AssertionResult UiTester::longPress(const View& view, double seconds) {
  settle();
  Point point = centreOf(view);
  auto result = reachable(view, point);
  if (!result) return result;
  // The touch stays down while the clock runs for the whole duration, so timers due before the
  // lift fire while it is pressed.
  host_.touchBegan(point);
  runFor(seconds);
  host_.touchEnded(point);
  settle();
  return result;
}

::testing::AssertionResult UiTester::drag(const View& view, Point by, double seconds, int steps) {
  settle();
  Point from = centreOf(view);
  auto result = reachable(view, from);
  if (result) dragAt(from, {from.x + by.x, from.y + by.y}, seconds, steps);
  return result;
}

void UiTester::tapAt(Point point) {
  host_.touchBegan(point);
  // Holds the press for tapDuration on the manual clock rather than lifting at the same instant.
  step(tapDuration);
  host_.touchEnded(point);
  settle();
}

void UiTester::dragAt(Point from, Point to, double seconds, int steps) {
  host_.touchBegan(from);
  moveAndLift(from, to, seconds, steps);
}

void UiTester::dragAtSpeed(Point from, Point to, double pointsPerSecond) {
  double distance = std::hypot(to.x - from.x, to.y - from.y);
  // For example, 300 points at 1000 points a second take 0.3 s, about 18 frames. A speed of zero
  // or less gives 0 s and 2 steps.
  double seconds = pointsPerSecond > 0 ? distance / pointsPerSecond : 0;
  // A step a frame, so the recognizers see the speed as a screen would report it.
  int steps = std::max(2, static_cast<int>(std::ceil(seconds / frameInterval)));
  dragAt(from, to, seconds, steps);
}

void UiTester::pressHoldAndDrag(Point from, Point to, double holdSeconds, double dragSeconds, int steps) {
  host_.touchBegan(from);
  runFor(holdSeconds);
  moveAndLift(from, to, dragSeconds, steps);
}

void UiTester::moveAndLift(Point from, Point to, double seconds, int steps) {
  // At least one step. Each step advances seconds/steps and then moves by the fraction i/steps, so
  // the last move lands exactly on `to`. With 10 steps over 0.3 s, each step takes 0.03 s and
  // covers a tenth of the way.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    step(seconds / steps);
    double t = static_cast<double>(i) / steps;
    host_.touchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  host_.touchEnded(to);
  settle();
}

// MARK: typing

::testing::AssertionResult UiTester::tapKey(std::string_view name) {
  settle();
  auto keyboard = find<KeyboardView>();
  // Needs both the keyboard view and the window reporting it visible. A keyboard view still in the
  // tree is not enough.
  if (!keyboard || !window().isKeyboardVisible()) return ::testing::AssertionFailure() << "no keyboard shows";
  const std::optional<Rect> frame = keyboard->frameOfKey(name);
  if (!frame) return ::testing::AssertionFailure() << "the keyboard shows no key \"" << name << "\"";
  // Key frames are in the keyboard's coordinates; converting to no view gives the window
  // coordinates that hit testing uses.
  const Point point = keyboard->convertPointToView(frame->center(), nullptr);
  auto result = reachable(*keyboard, point);
  if (result) tapAt(point);
  return result;
}

void UiTester::type(std::string_view text) {
  for (std::size_t offset = 0; offset < text.size();) {
    // The byte offset of the next code point is the length of the first one, so a character of
    // several bytes is inserted whole.
    std::size_t length = byteOffsetOfCodePoint(text.substr(offset), 1);
    host_.insertText(std::string(text.substr(offset, length)));
    offset += length;
    settle();
  }
}

void UiTester::pressReturn() {
  host_.pressReturn();
  settle();
}

void UiTester::pressBackspace(int times) {
  // Every press happens before a single settle.
  for (int i = 0; i < times; ++i) host_.pressBackspace();
  settle();
}

// MARK: time

void UiTester::settle() {
  RunLoop::main().runPending();
  window().performLayout();
}

void UiTester::step(double seconds) {
  clock().advance(seconds);
  settle();
}

bool UiTester::runUntil(const std::function<bool()>& condition, double seconds) {
  settle();
  // The condition is checked before each frame, so one already true answers true without moving
  // time. The elapsed time counts frames, not the clock.
  for (double elapsed = 0; !condition(); elapsed += frameInterval) {
    if (elapsed >= seconds) return false;
    step(frameInterval);
  }
  return true;
}

void UiTester::runFor(double seconds) {
  // Lands exactly on the end, so timers due then have fired.
  const double end = clock().now() + seconds;
  while (clock().now() < end) {
    // Clamps the last frame to the end: runFor(0.04) sets 1/60, then 2/60, then 0.04.
    clock().set(std::min(clock().now() + frameInterval, end));
    settle();
  }
}

// MARK: screenshots

std::string UiTester::writeScreenshot(const std::string& path) {
  std::error_code error;
  auto parent = std::filesystem::path(path).parent_path();
  // A failure to create the directories is kept in `error` and ignored; the answer of writePng
  // alone decides the result.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  return host_.writePng(path) ? path : std::string();
}

std::string UiTester::writeScreenshotNamed(const std::string& name) {
  return writeScreenshot((screensFolder() / (name + ".png")).string());
}

std::filesystem::path UiTester::screensFolder() {
  const char* configured = std::getenv("POMARU_SCREENS");
  // A variable that is set but empty counts as unset.
  if (configured && *configured) return configured;
  return Bundle::resourcePath().parent_path() / "build" / "screens";
}

}  // namespace kit
