/*
 * Prepares the relay tests' main run loop, resetting it on construction and destruction and
 * installing a manual clock, and builds each client's transport options from the server's relay
 * URL and a per-client subfolder.
 */
#include "tests/services/messaging/RelayFixture.h"

#include "kit/foundation/RunLoop.h"

namespace services::test {

RelayFixture::RelayFixture() : clock_(std::make_shared<kit::ManualClock>()) {
  kit::RunLoop::main().reset();
  kit::RunLoop::main().setClock(clock_);
}

RelayFixture::~RelayFixture() { kit::RunLoop::main().reset(); }

RelayTransport::Options RelayFixture::transportOptions(const std::string& folderName) const {
  RelayTransport::Options options;
  options.relayUrl = server_.relayUrl();
  options.stateFolder = folder_ / folderName;
  return options;
}

bool RelayFixture::runUntil(const std::function<bool()>& done, double seconds) {
  return kit::RunLoop::main().runUntil(done, seconds);
}

}  // namespace services::test
