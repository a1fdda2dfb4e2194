#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/TwinSurroundings.h"

namespace e2e {

// The unread count in a window's title, "芽芽屋 (N)"; none is 0.
int unreadInTitle(AppWindow& window);

// The demo parent and her child's teacher, each in a window of their own, with the demo chat
// history waiting for them.
class ChatWindowsTest : public AppWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }

  // Logs `user` in, in a window at `left` of the display, and opens the message tab.
  std::unique_ptr<AppWindow> openMessages(const DemoUser& user, const std::string& device, int left);
  // Where the window's message list shows the conversation with `chatter`: a twin of the list over
  // a second device of the same user, once it holds as many unread messages as the window counts.
  kit::Point rowOf(AppWindow& window, const DemoUser& user, const std::string& chatter);
  // Where the chat screen's text input is, from a twin of a chat screen.
  kit::Point chatInput(const DemoUser& user);
  // Opens the conversation with `chatter` from the message tab. A list redrawn under the click (a
  // message arriving) may drop the tap, so a person taps once more.
  void openConversation(AppWindow& window, const DemoUser& user, const std::string& chatter);

  std::unique_ptr<TwinSurroundings> surroundings_;
};

}  // namespace e2e
