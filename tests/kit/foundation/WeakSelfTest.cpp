#include "kit/foundation/WeakSelf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
namespace {

// enable_shared_from_this on the base, as on views and screens.
class Base : public std::enable_shared_from_this<Base> {
 public:
  virtual ~Base() = default;
};

class Screen : public Base {
 public:
  void tapped() { calls.push_back("tapped"); }
  void typed(const std::string& text) { calls.push_back("typed " + text); }
  std::shared_ptr<Screen> self() { return sharedSelf(this); }
  std::weak_ptr<Screen> weak() { return weakSelf(this); }
  std::vector<std::string> calls;
};

TEST(WeakSelfTest, SelfComesBackAsItsOwnClassWithoutKeepingItAlive) {
  auto screen = std::make_shared<Screen>();
  EXPECT_EQ(screen->self(), screen);
  const std::weak_ptr<Screen> weak = screen->weak();
  EXPECT_EQ(weak.lock(), screen);
  EXPECT_EQ(screen.use_count(), 1);
  screen.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(WeakSelfTest, SelfOfAnUnownedObjectIsAProgrammingError) {
  Screen onStack;
  EXPECT_THROW(onStack.self(), std::bad_weak_ptr);
}

TEST(WeakSelfTest, BoundMethodRunsWhileTheTargetLivesAndTakesOnlyTheArgumentsItWants) {
  auto screen = std::make_shared<Screen>();
  std::function<void(int&)> action = bindWeak(screen, &Screen::tapped);  // the sender is dropped
  std::function<void(const std::string&)> typing = bindWeak(screen.get(), &Screen::typed);
  int sender = 0;
  action(sender);
  typing("abc");
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"tapped", "typed abc"}));
  EXPECT_EQ(screen.use_count(), 1);

  screen.reset();
  action(sender);  // nothing to call, no crash
  typing("late");
}

}  // namespace
}  // namespace kit
