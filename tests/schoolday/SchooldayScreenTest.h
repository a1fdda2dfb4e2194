/*
 * Shared fixture for the attendance screen tests. SetUp signs in a parent, makes a navigation
 * controller with an empty root screen the window's content, and settles the tester. After that,
 * push places a screen and advances the clock past its transition. kRefused and okReply build
 * replies in the state, msg and data shape. textsAmong and formValues read back what a screen
 * shows and what it sent to a path.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/View.h"
#include "tests/support/ScreenTest.h"

namespace schoolday_test {

inline const kit::Value kRefused = {{"state", 500}, {"msg", "服务器忙"}};

inline kit::Value okReply(kit::Value data) { return {{"state", 200}, {"msg", "成功"}, {"data", std::move(data)}}; }

// A logged-in parent with a navigation stack to push the attendance screens on.
class SchooldayScreenTest : public test_support::ScreenTest {
 protected:
  SchooldayScreenTest() : ScreenTest("schoolday-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn({{"id", "7"}, {"token", "T-7"}, {"easemob_username", "pmr7"}});
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
  }
  void tearDownScreens() override { navigation.reset(); }

  void push(const std::shared_ptr<kit::ViewController>& screen) {
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
  }

  // The texts of the labels under `root`, depth first, that are one of `wanted`.
  static std::vector<std::string> textsAmong(const kit::View& root, const std::vector<std::string>& wanted) {
    std::vector<std::string> found;
    for (const auto& subview : root.subviews()) {
      if (const auto label = std::dynamic_pointer_cast<kit::Label>(subview)) {
        for (const auto& text : wanted) {
          if (label->text() == text) found.push_back(text);
        }
      }
      // The search recurses into every subview, labels included, so matching labels nested
      // anywhere under root are found in depth-first order.
      for (auto& text : textsAmong(*subview, wanted)) found.push_back(std::move(text));
    }
    return found;
  }

  std::vector<std::string> formValues(const std::string& path, const std::string& field) const {
    std::vector<std::string> values;
    // at() throws when a recorded request lacks the field, so the test fails instead of reading an
    // empty value.
    for (const auto& request : school->requests(path)) values.push_back(request.form.at(field));
    return values;
  }

  std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace schoolday_test
