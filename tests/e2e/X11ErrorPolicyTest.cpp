#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

// After gtest, whose names Xlib's macros (Bool) would otherwise replace.
#include <X11/Xlib.h>

#include "kit/host/X11ErrorPolicy.h"
#include "tests/e2e/VirtualDisplay.h"

namespace e2e {
namespace {

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayClose>;

// The failures the X server reports some time after a request, as the desktop host meets them.
class X11ErrorPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display) << "cannot reach " << server.name();
    kit::passStaleWindowMessageErrors();
  }

  // A window that the server has already destroyed.
  Window destroyedWindow() {
    const Window window = XCreateSimpleWindow(display.get(), DefaultRootWindow(display.get()), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display.get(), window);
    XSync(display.get(), False);
    return window;
  }

  const std::filesystem::path log = std::filesystem::temp_directory_path() / "x11-error-policy-xvfb.log";
  VirtualDisplay server{log};
  DisplayHandle display{XOpenDisplay(server.name().c_str())};
};

TEST_F(X11ErrorPolicyTest, AMessageToAWindowAlreadyGoneIsLetPass) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.format = 32;
  event.xclient.window = destroyedWindow();
  XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
  XSync(display.get(), False);
  // Still here, and the connection still answers.
  EXPECT_NE(XDefaultRootWindow(display.get()), Window(0));
  EXPECT_NE(XSync(display.get(), False), 0);
}

TEST_F(X11ErrorPolicyTest, AnyOtherErrorStillEndsTheProcess) {
  const Window gone = destroyedWindow();
  // The child forked for the check talks to the server on a connection of its own.
  EXPECT_EXIT(
      {
        Display* own = XOpenDisplay(server.name().c_str());
        XMapWindow(own, gone);
        XSync(own, False);
      },
      ::testing::ExitedWithCode(1), "X error: BadWindow");
}

}  // namespace
}  // namespace e2e
