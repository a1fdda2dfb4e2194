/*
 * Sets up an in-process messaging environment for tests: a manual clock installed on the shared
 * main run loop, and a hub holding the four test accounts. Helpers then create started clients,
 * each with its own store folder, log them in with a recording listener, and send messages while
 * waiting for each completion. The main loop is reset when the fixture is built and again when it
 * is torn down, so work queued by one test cannot run in the next. Both connect and send drain the
 * loop before they return, so listener calls have already been recorded when the test looks at
 * them.
 */
#include "tests/services/messaging/MessagingFixture.h"

#include "kit/foundation/RunLoop.h"

namespace services::test {

MessagingFixture::MessagingFixture() : clock_(std::make_shared<kit::ManualClock>()) {
  // Reset comes before setClock so that queued work and any clock left by an earlier test are
  // cleared before this fixture's clock is installed.
  kit::RunLoop::main().reset();
  kit::RunLoop::main().setClock(clock_);
  hub_ = std::make_shared<MessagingHub>(appKey, clock_);
  // Each account is registered with passwordOf(name), the same password connect later logs in
  // with.
  for (const char* name : {"ann", "bob", "cat", "dan"}) hub_->registerAccount(name, passwordOf(name));
}

MessagingFixture::~MessagingFixture() { kit::RunLoop::main().reset(); }

std::shared_ptr<InProcessMessaging> MessagingFixture::makeClient(const std::string& folderName) {
  // The store sits at folder_/folderName, so two clients made with the same folder name share one
  // store.
  auto messaging = std::make_shared<InProcessMessaging>(hub_, folder_ / folderName, kit::RunLoop::main());
  messaging->start(appKey, "pmr_production");
  return messaging;
}

MessagingFixture::Client MessagingFixture::connect(const std::string& userName, const std::string& folderName) {
  // An empty folderName falls back to the user's name, so connect("ann") stores under
  // folder_/"ann".
  Client client{makeClient(folderName.empty() ? userName : folderName), std::make_shared<RecordingListener>()};
  client.messaging->addListener(client.listener);
  const auto loggedIn = client.messaging->login(userName, passwordOf(userName));
  EXPECT_TRUE(loggedIn) << userName << ": " << loggedIn.error().description;
  // Login completes without waiting for the loop, but listener calls such as connection changes
  // are queued; draining here makes them visible when connect returns.
  runLoop();
  return client;
}

MessagingFixture::SendOutcome MessagingFixture::send(Messaging& messaging, const std::string& to,
                                                     const MessageContent& content, ChatType chatType) {
  std::optional<SendOutcome> outcome;
  messaging.sendMessage(to, chatType, content, [&](const Message& message, const MessagingResult<>& result) {
    outcome = SendOutcome{message, result};
  });
  // Waits at most 5 seconds for the completion; a timeout fails the expectation but the test goes
  // on.
  EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return outcome.has_value(); }, 5));
  // Listener calls queued alongside the completion run here, so a receiver's listener has heard
  // the message when send returns.
  runLoop();
  // On timeout, a default-constructed SendOutcome is returned in place of a real one.
  return outcome.value_or(SendOutcome{});
}

void MessagingFixture::runLoop() { kit::RunLoop::main().runPending(); }

}  // namespace services::test
