#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/foundation/RunLoop.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/ViewAnimationState.h"
#include "kit/ui/Window.h"

namespace kit {

// A headless key window with a white screen at its root, on the tester's manual clock.
class DialogsTest : public ::testing::Test {
 protected:
  explicit DialogsTest(Size screen = HeadlessHost::defaultSize) : tester(screen), window(tester.host().window()) {
    root->setFrame(window->bounds());
    root->setBackgroundColor(Color::whiteColor());
    tester.show(root);
  }

  // Frame by frame, as a running application sees time pass, and a hair beyond, so that what
  // falls due at exactly that moment has run despite rounding in the frame steps.
  void advance(double seconds) {
    tester.runFor(seconds);
    tester.clock().advance(1e-6);
    tester.settle();
  }

  std::shared_ptr<Button> button(const std::string& title) {
    tester.settle();
    return std::dynamic_pointer_cast<Button>(tester.viewWithText(title));
  }
  ::testing::AssertionResult tapButton(const std::string& title) {
    auto found = button(title);
    if (!found) return ::testing::AssertionFailure() << "no button \"" << title << "\"";
    return tester.tap(*found);
  }

  // What the view shows now, by the run loop's clock.
  static double shownAlpha(const View& view) { return view.presentation(RunLoop::main().now()).alpha; }
  // In the superview's coordinates.
  static Rect shownFrame(const View& view) {
    const auto shown = view.presentation(RunLoop::main().now());
    const Size size = shown.bounds.size;
    return {shown.center.x - size.width / 2, shown.center.y - size.height / 2, size.width, size.height};
  }
  static Rect frameInWindow(const View& view) { return view.convertRectToView(view.bounds(), nullptr); }

  UiTester tester;
  std::shared_ptr<Window> window;
  std::shared_ptr<View> root = std::make_shared<View>();
};

}  // namespace kit
