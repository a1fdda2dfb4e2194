#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kit/testing/UiTester.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace widgets_test {

// A headless key window of a given size with a white screen at its root, on the tester's
// manual clock.
class Screen {
 public:
  explicit Screen(kit::Size size = kit::HeadlessHost::defaultSize) : tester(size), window(tester.host().window()) {
    root->setFrame(window->bounds());
    root->setBackgroundColor(kit::Color::whiteColor());
    tester.show(root);
  }

  // Frame by frame, as a running application sees time pass, and a hair beyond, so that what
  // falls due at exactly that moment has run despite rounding in the frame steps.
  void advance(double seconds) {
    tester.runFor(seconds);
    tester.clock().advance(1e-6);
    tester.settle();
  }

  kit::UiTester tester;
  std::shared_ptr<kit::Window> window;
  std::shared_ptr<kit::View> root = std::make_shared<kit::View>();
};

class WidgetsTest : public ::testing::Test {
 protected:
  Screen screen;
};

}  // namespace widgets_test
