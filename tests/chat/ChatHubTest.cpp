/*
 * Implements the chat fixture: it logs in as "me", starts a messaging hub on the test clock and
 * connects clients for me, bob and carl. Each send advances the clock one second first, so
 * messages get distinct, ordered times. It then runs the main loop's pending work, so the
 * receiving side has handled the message before the test checks. writeScreenshot renders the
 * window on white into the tester's screens folder.
 */
#include "tests/chat/ChatHubTest.h"

#include <filesystem>
#include <utility>

#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ViewRenderer.h"
#include "kit/ui/Window.h"
#include "tests/chat/HubClients.h"

namespace chat_test {

void ChatHubTest::SetUp() {
  ChatRecordsTest::SetUp();
  logInAs("1", "me");
  hub_ = std::make_shared<services::MessagingHub>(kHubAppKey, clock);
  me_ = connect("me");
  bob_ = connect("bob");
  carl_ = connect("carl");
}

void ChatHubTest::TearDown() {
  // Clears the window root before the base teardown runs.
  window->setRootContent(nullptr);
  ChatRecordsTest::TearDown();
}

std::shared_ptr<services::InProcessMessaging> ChatHubTest::connect(const std::string& name) {
  return connectToHub(hub_, home / "im", name);
}

void ChatHubTest::sendToMe(services::Messaging& from, services::MessageContent content) {
  clock->advance(1);
  bool sent = false;
  from.sendMessage("me", services::ChatType::single, std::move(content),
                   [&](const auto&, const auto&) { sent = true; });
  ASSERT_TRUE(runUntil([&] { return sent; }));
  kit::RunLoop::main().runPending();
}

void ChatHubTest::systemMessageToMe(const std::string& from, const std::string& text) {
  clock->advance(1);
  ASSERT_TRUE(hub_->sendSystemMessage(from, "me", services::MessageContent::makeText(text)));
  kit::RunLoop::main().runPending();
}

void ChatHubTest::writeScreenshot(const std::string& name) const {
  window->layoutIfNeeded();
  kit::Canvas canvas(window->bounds().size, 2);
  canvas.clear(kit::Color::whiteColor());
  kit::renderView(*window, canvas, clock->now());
  const auto folder = kit::UiTester::screensFolder();
  std::error_code error;
  // The error_code overload does not throw; if the folder cannot be made, the PNG write fails and
  // the expectation reports it.
  std::filesystem::create_directories(folder, error);
  EXPECT_TRUE(canvas.writePng((folder / (name + ".png")).string())) << name;
}

}  // namespace chat_test
