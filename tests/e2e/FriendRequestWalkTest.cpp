#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "kit/ui/SearchBar.h"
#include "tests/e2e/AppWindowTest.h"

namespace e2e {
namespace {

// A screen opened from another covers at least this share of the window.
constexpr double kScreenChange = 0.2;
// An accepted request changes its button, a small share of the window.
constexpr double kButtonChange = 0.002;
// Time for a screen's requests and pictures to arrive before it is photographed.
constexpr auto kLoadTime = std::chrono::milliseconds(2500);
constexpr double kNavigationBottom = 64;
constexpr kit::Point kMessageTab(kScreenWidth / 4 * 1.5, kScreenHeight - 24);
constexpr kit::Point kContactsButton(kScreenWidth - 24, 42);
// The address book's "添加新朋友" row, the first below its search bar.
constexpr kit::Point kAddUserRow(120, kNavigationBottom + kit::SearchBar::barHeight + 28);
// The first request's button, below the phone search bar.
constexpr kit::Point kFirstAcceptButton(kScreenWidth - 62 + 25,
                                        kNavigationBottom + kit::SearchBar::barHeight + 15 + 13);

// The demo parent opens her friend requests from the address book and accepts the newest.
class FriendRequestWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    window_ = openWindow("parent");
    window_->moveTo(0, 0);
  }
  void TearDown() override {
    if (window_) {
      EXPECT_EQ(window_->close(), 0);
    }
    window_.reset();
    AppWindowTest::TearDown();
  }

  void step(kit::Point point, double share, const std::string& what) {
    const kit::Data before = window_->settledPng();
    window_->click(point);
    EXPECT_TRUE(changesFrom(*window_, before, share)) << what;
    std::this_thread::sleep_for(kLoadTime);
  }

  std::unique_ptr<AppWindow> window_;
};

TEST_F(FriendRequestWalkTest, TheDemoParentAcceptsARequestFromTheAddressBook) {
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, "13800000001", "friend-walk-login", std::nullopt));
  step(kMessageTab, kScreenChange, "the message tab opens");
  step(kContactsButton, kScreenChange, "the address book opens");
  window_->screenshot("friend-walk-1-contacts");
  step(kAddUserRow, kScreenChange, "the requests open");
  window_->screenshot("friend-walk-2-requests");
  step(kFirstAcceptButton, kButtonChange, "接受 turns into 已添加");
  window_->screenshot("friend-walk-3-accepted");
  step(kBackButton, kScreenChange, "back to the address book");
  window_->screenshot("friend-walk-4-contacts-after");
}

}  // namespace
}  // namespace e2e
