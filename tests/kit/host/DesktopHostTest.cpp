/*
 * Drives a DesktopHost on SDL's offscreen video driver at scale 2, with the main run loop on a
 * manual clock. Each test pushes synthetic SDL events and then calls processEvents to handle them.
 * The tests cover how mouse pixels become touches in points, cancelling a touch on focus loss,
 * typing into the focused TextField, and closing the window. They also check that frames are drawn
 * only on change, the frame observer, that the window surface shares the canvas's pixels,
 * resizing, the title badge, and waking from a wait when tasks are posted or timers are due.
 * Fixture helpers stamp each event with the host's window id, and shownPixel reads back what the
 * window surface holds.
 */
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/gfx/Canvas.h"
#include "kit/host/DesktopHost.h"
#include "kit/ui/Button.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

using namespace std::chrono_literals;

// The host at scale 2: window pixels are twice the points.
class DesktopHostTest : public ::testing::Test {
 protected:
  // The offscreen driver must be chosen before the host opens a window. The main loop is reset and
  // given the manual clock, so timers fire only when a test advances it.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RunLoop::main().reset();
    RunLoop::main().setClock(clock);
    auto opened = DesktopHost::open("DesktopHostTest", Host::defaultSize, 2);
    // open returns either a host or an error, and its error text is shown if opening fails.
    ASSERT_TRUE(opened) << opened.error();
    host = std::move(opened).value();
  }
  void TearDown() override {
    // The host is destroyed before the main loop is reset.
    host.reset();
    RunLoop::main().reset();
  }

  void show(std::shared_ptr<View> root) {
    host->window()->setRootView(std::move(root));
    // One turn with no wait draws the first frame (DrawsOnlyWhenSomethingChanged expects at least
    // one).
    host->processEvents(0);
  }
  // The window's pixel at (x, y) as opaque ARGB8888, whatever the window surface's own format.
  Uint32 shownPixel(int x, int y) {
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(host->windowId()));
    EXPECT_NE(shown, nullptr) << SDL_GetError();
    if (shown == nullptr) return 0;
    // The pixel's byte address is row y times the pitch plus x times the bytes per pixel. It is
    // converted as a 1x1 image into ARGB8888 so that comparisons hold for any surface format.
    const auto* at = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * shown->format->BytesPerPixel;
    Uint32 pixel = 0;
    EXPECT_EQ(SDL_ConvertPixels(1, 1, shown->format->format, at, shown->pitch, SDL_PIXELFORMAT_ARGB8888, &pixel,
                                sizeof pixel),
              0)
        << SDL_GetError();
    return pixel;
  }

  // SDL_PushEvent returns 1 when the event was queued.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = host->windowId();
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    push(event);
  }
  void mouseMotion(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = host->windowId();
    event.motion.x = x;
    event.motion.y = y;
    push(event);
  }
  void textInput(const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = host->windowId();
    // At most size-1 bytes are copied, so the last byte keeps the zero from the value-initialised
    // event and terminates the string.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    push(event);
  }
  void keyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = host->windowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    push(event);
  }
  void windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = host->windowId();
    event.window.event = id;
    push(event);
  }

  // This is the clock that SetUp gives the main run loop; tests move time with advance.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<DesktopHost> host;
};

struct MouseStep {
  Uint32 type;
  int x, y;
  Uint8 button = SDL_BUTTON_LEFT;
};

struct ClickCase {
  std::string name;
  std::vector<MouseStep> steps;
  std::string expected;
};

// PrintTo gives gtest the case name in failure messages in place of a byte dump.
void PrintTo(const ClickCase& clickCase, std::ostream* out) { *out << clickCase.name; }

class DesktopHostClickTest : public DesktopHostTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DesktopHostClickTest, MouseEventsAreTouchesAtWindowPoints) {
  auto root = std::make_shared<View>();
  auto button = std::make_shared<Button>(Rect{100, 200, 100, 44});
  button->setTitle("OK");
  root->addSubview(button);
  show(root);
  std::string seen;
  button->addTarget([&](Control&) { seen += "inside"; }, ControlEvent::touchUpInside);
  button->addTarget([&](Control&) { seen += "outside"; }, ControlEvent::touchUpOutside);

  // All steps are queued first and handled in a single processEvents turn, in the order they were
  // pushed.
  for (const MouseStep& step : GetParam().steps) {
    if (step.type == SDL_MOUSEMOTION) {
      mouseMotion(step.x, step.y);
    } else {
      mouseButton(step.type, step.x, step.y, step.button);
    }
  }
  EXPECT_TRUE(host->processEvents(0));
  EXPECT_EQ(seen, GetParam().expected);
  // Every sequence, including a cancelled or ignored one, must leave the button unhighlighted.
  EXPECT_FALSE(button->isHighlighted()) << "no touch is left open";
}

// The button spans points 100..200 by 200..244, pixels 200..400 by 400..488.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DesktopHostClickTest,
    ::testing::Values(
        ClickCase{"clickOnTheButton", {{SDL_MOUSEBUTTONDOWN, 300, 444}, {SDL_MOUSEBUTTONUP, 302, 446}}, "inside"},
        // At scale 1 these pixels would be on the button.
        ClickCase{"pixelsAreNotPoints", {{SDL_MOUSEBUTTONDOWN, 150, 222}, {SDL_MOUSEBUTTONUP, 150, 222}}, ""},
        ClickCase{"dragOffTheButton",
                  {{SDL_MOUSEBUTTONDOWN, 300, 444},
                   {SDL_MOUSEMOTION, 500, 900},
                   {SDL_MOUSEMOTION, 700, 1300},
                   {SDL_MOUSEBUTTONUP, 700, 1300}},
                  "outside"},
        ClickCase{"motionBeforeThePressIsNoTouch",
                  {{SDL_MOUSEMOTION, 700, 1300}, {SDL_MOUSEBUTTONDOWN, 300, 444}, {SDL_MOUSEBUTTONUP, 300, 444}},
                  "inside"},
        ClickCase{"rightButtonIsNoTouch",
                  {{SDL_MOUSEBUTTONDOWN, 300, 444, SDL_BUTTON_RIGHT}, {SDL_MOUSEBUTTONUP, 300, 444, SDL_BUTTON_RIGHT}},
                  ""}),
    [](const auto& info) { return info.param.name; });

// The window loses focus between the press and the release, so the release, even on the button,
// yields no tap.
TEST_F(DesktopHostTest, FocusLostWhilePressedCancelsTheTouch) {
  auto root = std::make_shared<View>();
  auto button = std::make_shared<Button>(Rect{100, 200, 100, 44});
  root->addSubview(button);
  show(root);
  int taps = 0;
  button->addTarget([&](Control&) { ++taps; }, ControlEvent::touchUpInside);

  mouseButton(SDL_MOUSEBUTTONDOWN, 300, 444);
  host->processEvents(0);
  EXPECT_TRUE(button->isHighlighted());
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  mouseButton(SDL_MOUSEBUTTONUP, 300, 444);
  host->processEvents(0);
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(taps, 0);
}

class ReturnCounter : public TextFieldDelegate {
 public:
  bool textFieldShouldReturn(TextField&) override {
    ++returns;
    return true;
  }
  int returns = 0;
};

TEST_F(DesktopHostTest, TypingGoesToTheFieldTheClickFocused) {
  auto root = std::make_shared<View>();
  auto field = std::make_shared<TextField>(Rect{20, 100, 335, 40});
  auto delegate = std::make_shared<ReturnCounter>();
  field->setDelegate(delegate);
  root->addSubview(field);
  show(root);

  // No field has been clicked yet, so the typed text and Return reach no field.
  textInput("x");
  keyDown(SDLK_RETURN);
  host->processEvents(0);
  EXPECT_EQ(field->text(), "") << "nothing is focused yet";
  EXPECT_EQ(delegate->returns, 0);

  // Pixel (100, 240) is point (50, 120), which lies inside the field's rect of 20..355 by
  // 100..140.
  mouseButton(SDL_MOUSEBUTTONDOWN, 100, 240);
  mouseButton(SDL_MOUSEBUTTONUP, 100, 240);
  host->processEvents(0);
  ASSERT_TRUE(field->isFirstResponder());

  textInput("ab");
  textInput("中文");
  // Backspace removes the whole last character, "文", not just its last byte. The key press for 'a'
  // adds nothing, because its text would have arrived as a text event.
  keyDown(SDLK_BACKSPACE);
  keyDown(SDLK_a);  // a key without text of its own: its text came as a text event
  host->processEvents(0);
  EXPECT_EQ(field->text(), "ab中");

  // Return and keypad Enter each reach textFieldShouldReturn once, and neither changes the text.
  keyDown(SDLK_RETURN);
  keyDown(SDLK_KP_ENTER);
  host->processEvents(0);
  EXPECT_EQ(delegate->returns, 2);
  EXPECT_EQ(field->text(), "ab中");
}

class TerminateCounter : public ApplicationDelegate {
 public:
  void applicationWillTerminate(Application&) override { ++terminations; }
  int terminations = 0;
};

class DesktopHostCloseTest : public DesktopHostTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DesktopHostCloseTest, ClosingTheWindowTerminatesTheApplicationAndEndsTheRun) {
  auto delegate = std::make_shared<TerminateCounter>();
  host->application().setDelegate(delegate);
  host->application().launch();
  // A quit event and a window close event are both expected to end run() the same way.
  if (GetParam()) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
  } else {
    windowEvent(SDL_WINDOWEVENT_CLOSE);
  }
  host->run();
  EXPECT_TRUE(host->isClosed());
  EXPECT_EQ(delegate->terminations, 1);
  // Once the host is closed, processEvents returns false and does not notify the delegate again.
  EXPECT_FALSE(host->processEvents(0));
  EXPECT_EQ(delegate->terminations, 1) << "terminates once";
}

INSTANTIATE_TEST_SUITE_P(Close, DesktopHostCloseTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "quit" : "windowClose"; });

TEST_F(DesktopHostTest, DrawsOnlyWhenSomethingChanged) {
  auto root = std::make_shared<View>();
  auto button = std::make_shared<Button>(Rect{100, 200, 100, 44});
  button->setTitle("OK");
  root->addSubview(button);
  show(root);
  const auto afterFirst = host->framesDrawn();
  EXPECT_GE(afterFirst, 1u);

  // Nothing that changes what the window shows.
  for (int turn = 0; turn < 3; ++turn) host->processEvents(0);
  mouseMotion(10, 10);
  textInput("x");
  keyDown(SDLK_BACKSPACE);
  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  RunLoop::main().post([] {});
  host->processEvents(0);
  host->processEvents(0);
  EXPECT_EQ(host->framesDrawn(), afterFirst);

  // Pixel (300, 444) is point (150, 222), inside the button. Pressing it highlights the button,
  // which draws exactly one frame; the next idle turn draws none.
  mouseButton(SDL_MOUSEBUTTONDOWN, 300, 444);
  host->processEvents(0);
  const auto afterPress = host->framesDrawn();
  EXPECT_EQ(afterPress, afterFirst + 1) << "the button shows it is pressed";
  host->processEvents(0);
  EXPECT_EQ(host->framesDrawn(), afterPress);
}

// A launch trace watches frames this way, and stops watching from inside its observer.
TEST_F(DesktopHostTest, TheFrameObserverHearsEachFrameUntilItStops) {
  int heard = 0;
  // The observer clears itself on its second call, so setting the observer from inside its own
  // call must work.
  host->setFrameObserver([&] {
    if (++heard == 2) host->setFrameObserver({});
  });
  auto root = std::make_shared<View>();
  show(root);
  EXPECT_EQ(heard, 1);
  host->processEvents(0);
  EXPECT_EQ(heard, 1) << "no frame, nothing heard";
  // Each colour change draws a frame, but the observer is already gone after the first, so heard
  // stays at 2.
  for (const Color& colour : {Color::redColor(), Color::whiteColor()}) {
    root->setBackgroundColor(colour);
    host->processEvents(0);
  }
  EXPECT_EQ(heard, 2);
}

TEST_F(DesktopHostTest, TheWindowShowsTheDrawnFrame) {
  auto root = std::make_shared<View>();
  root->setBackgroundColor(Color::redColor());
  show(root);
  // Pixel (300, 400) is point (150, 200), inside the root view, which should show as opaque red.
  EXPECT_EQ(shownPixel(300, 400), 0xFFFF0000u);
}

TEST_F(DesktopHostTest, FramesAreDrawnInTheWindowsOwnPixels) {
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(host->windowId()));
  ASSERT_NE(shown, nullptr) << SDL_GetError();
  // The canvas's pixel buffer is the window surface's own buffer, so the host draws straight into
  // the window.
  EXPECT_EQ(host->canvas().pixelData(), shown->pixels) << "no frame is copied to be shown";
}

// The window's surface is made anew at each new size; frames still fill it, stretched, and none
// is drawn in pixels that went with an old size.
struct ResizeCase {
  std::string name;
  std::vector<std::pair<int, int>> sizes;
};

void PrintTo(const ResizeCase& resizeCase, std::ostream* out) { *out << resizeCase.name; }

class DesktopHostResizeTest : public DesktopHostTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(DesktopHostResizeTest, AFrameFillsAWindowWhoseSizeChanged) {
  auto root = std::make_shared<View>();
  root->setBackgroundColor(Color::whiteColor());
  const Size screen = Host::defaultSize;
  // The corner view is a 10-point square in the bottom-right corner of the default-size frame.
  auto corner = std::make_shared<View>(Rect{screen.width - 10, screen.height - 10, 10, 10});
  corner->setBackgroundColor(Color::redColor());
  root->addSubview(corner);
  show(root);
  for (const auto& [width, height] : GetParam().sizes) {
    SDL_SetWindowSize(SDL_GetWindowFromID(host->windowId()), width, height);
  }
  // Changing the colour after the resizes forces a new frame into the new surface. Its black
  // corner must land on the window's last pixel, while the origin stays white.
  corner->setBackgroundColor(Color::blackColor());
  host->processEvents(0);
  const auto [width, height] = GetParam().sizes.back();
  EXPECT_EQ(shownPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(shownPixel(width - 1, height - 1), 0xFF000000u) << "the frame's corner is in the window's corner";
}

INSTANTIATE_TEST_SUITE_P(Resizes, DesktopHostResizeTest,
                         ::testing::Values(ResizeCase{"smaller", {{300, 500}}},
                                           ResizeCase{"smallerAndBack", {{300, 500}, {750, 1334}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DesktopHostTest, TheTitleShowsTheIconBadge) {
  SDL_Window* window = SDL_GetWindowFromID(host->windowId());
  const struct {
    int badge;
    const char* title;
  } cases[] = {{3, "DesktopHostTest (3)"}, {12, "DesktopHostTest (12)"}, {0, "DesktopHostTest"}};
  for (const auto& each : cases) {
    // A badge of 0 removes the count from the title.
    host->application().setApplicationIconBadgeNumber(each.badge);
    EXPECT_STREQ(SDL_GetWindowTitle(window), each.title);
  }
}

// The loop sleeps on window events; the run loop's work must end that sleep.
TEST_F(DesktopHostTest, PostedTasksAndDueTimersEndTheWait) {
  show(std::make_shared<View>());
  using Steady = std::chrono::steady_clock;
  // The host would wait this long if nothing woke it; the checks below require the wait to end
  // within five seconds.
  constexpr double longWait = 20;

  bool posted = false;
  std::thread poster([&posted] {
    std::this_thread::sleep_for(20ms);  // long enough for the host to be waiting
    RunLoop::main().post([&posted] { posted = true; });
  });
  auto start = Steady::now();
  host->processEvents(longWait);
  poster.join();
  EXPECT_TRUE(posted);
  EXPECT_LT(Steady::now() - start, 5s);

  bool fired = false;
  // The timer falls due after 1 unit on the manual clock. Advancing the clock by 1 makes it due
  // before the wait begins, so processEvents must fire it rather than sleep.
  auto timer = Timer::scheduled(1, false, [&fired](Timer&) { fired = true; });
  clock->advance(1);
  start = Steady::now();
  host->processEvents(longWait);
  EXPECT_TRUE(fired);
  EXPECT_LT(Steady::now() - start, 5s);
}

}  // namespace
}  // namespace kit
