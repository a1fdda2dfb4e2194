/*
 * Gives each relay test the main run loop reset and driven by a manual clock, plus a uniquely
 * named folder under the system temp directory for client state; destruction resets the loop and
 * removes that folder.
 */
#include "tests/services/relay_fixture.h"

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Uuid.h"

namespace services::test {

RelayFixture::RelayFixture()
    : clock_(std::make_shared<kit::ManualClock>()),
      folder_(std::filesystem::temp_directory_path() / ("relay-client-" + kit::Uuid().uuidString())) {
  kit::RunLoop::main().reset();
  kit::RunLoop::main().setClock(clock_);
  std::filesystem::create_directories(folder_);
}

RelayFixture::~RelayFixture() {
  kit::RunLoop::main().reset();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing inside the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

RelayTransport::Options RelayFixture::transportOptions(const std::string& folderName) const {
  RelayTransport::Options options;
  options.relayUrl = server_.relayUrl();
  // Each client gets its own subfolder, so clients do not share state.
  options.stateFolder = folder_ / folderName;
  return options;
}

bool RelayFixture::runUntil(const std::function<bool()>& done, double seconds) {
  return kit::RunLoop::main().runUntil(done, seconds);
}

}  // namespace services::test
