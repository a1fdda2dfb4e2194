/*
 * Sets up what every chat screen test shares: one hub on a manual clock, with ann and bob
 * registered and each logged in through an in-process client stored in its own subfolder. The
 * helpers send messages and wait on the main run loop until the send callback fires. `openScreen`
 * puts ann's chat screen in a navigation stack as the tester window's root and settles it.
 */
#include "tests/services/chatkit/ChatScreenFixture.h"

#include <optional>
#include <variant>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationBar.h"

namespace services::test {
namespace {

constexpr const char* appKey = "school#test";

std::shared_ptr<InProcessMessaging> connect(const std::shared_ptr<MessagingHub>& hub,
                                            const std::filesystem::path& folder, const std::string& userName) {
  // Each user gets `folder/userName`, so ann's and bob's stores stay apart.
  auto client = std::make_shared<InProcessMessaging>(hub, folder / userName, kit::RunLoop::main());
  client->start(appKey, "pmr_production");
  const auto loggedIn = client->login(userName, "pw-" + userName);
  // A failed login is reported, but the client is still returned, so the test goes on and fails
  // where it uses it.
  EXPECT_TRUE(loggedIn) << userName << ": " << loggedIn.error().description;
  return client;
}

}  // namespace

ChatScreenFixture::ChatScreenFixture() {
  hub = std::make_shared<MessagingHub>(appKey, std::make_shared<kit::ManualClock>());
  // The passwords must match the "pw-" + name that `connect` logs in with.
  for (const char* name : {"ann", "bob"}) hub->registerAccount(name, std::string("pw-") + name);
  ann = connect(hub, folder.path(), "ann");
  bob = connect(hub, folder.path(), "bob");
  // Drains work queued by the logins before the test body runs.
  runLoop();
}

ChatScreenFixture::~ChatScreenFixture() {
  // Screens are detached and the loop is drained in the destructor body, while the clients and hub
  // are still alive. The members are destroyed only after this body ends.
  tester.window().setRootContent(nullptr);
  runLoop();
}

void ChatScreenFixture::runLoop() { kit::RunLoop::main().runPending(); }

Message ChatScreenFixture::storeFromAnn(const std::string& text, double secondsLater) {
  // Moves the tester's clock forward before sending.
  tester.clock().advance(secondsLater);
  std::optional<Message> sent;
  ann->sendMessage("bob", ChatType::single, MessageContent::makeText(text),
                   [&](const Message& message, const MessagingResult<>&) { sent = message; });
  EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return sent.has_value(); }, 5));
  // If the wait times out, the expectation fails and an empty Message is returned.
  return sent.value_or(Message{});
}

void ChatScreenFixture::receiveFromBob(const std::string& text) {
  bool sent = false;
  bob->sendMessage("ann", ChatType::single, MessageContent::makeText(text),
                   [&](const Message&, const MessagingResult<>&) { sent = true; });
  EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return sent; }, 5));
  // Runs pending work again after bob's send completes, so the delivery to ann's client is handled
  // too.
  runLoop();
}

std::shared_ptr<ChatViewController> ChatScreenFixture::openScreen(
    const std::string& chatter, const std::shared_ptr<ChatViewControllerDataSource>& dataSource) {
  auto screen = std::make_shared<ChatViewController>(ann, chatter, ChatType::single);
  // Without a data source, the screen keeps its own defaults.
  if (dataSource) screen->setDataSource(dataSource);
  screen->setShowsRefreshHeader(true);
  navigation = kit::NavigationController::withRootViewController(screen);
  navigation->navigationBar()->setTranslucent(false);
  tester.window().setRootContent(navigation);
  // Lets the screen load and lay out before the test reads its rows or cells.
  tester.settle();
  return screen;
}

std::vector<std::string> ChatScreenFixture::rowTexts(const ChatViewController& screen) {
  std::vector<std::string> texts;
  for (std::size_t row = 0; row < screen.rows().size(); ++row) {
    const auto model = screen.rows().modelAt(row);
    texts.push_back(model ? model->text : "T");
  }
  return texts;
}

}  // namespace services::test
