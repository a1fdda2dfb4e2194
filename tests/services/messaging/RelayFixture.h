#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Clock.h"
#include "services/messaging/RelayTransport.h"
#include "tests/server/messaging/RelayServer.h"
#include "tests/support/TempFolder.h"

namespace services::test {

// The school service's relay on a loopback port (users "ann", "bob", "cat", "dan", "eve"; the
// group "g1" of ann, bob and cat), a manual clock on the main run loop for the clients' retry
// pauses, and a fresh folder for the clients' files.
class RelayFixture : public ::testing::Test {
 protected:
  static constexpr const char* appKey = relay_test::RelayServer::appKey;

  RelayFixture();
  ~RelayFixture() override;

  // Options for a client whose files are in `folderName` under the fixture's folder.
  RelayTransport::Options transportOptions(const std::string& folderName) const;
  // Runs the main loop until `done` (real seconds at most); answers whether it came.
  static bool runUntil(const std::function<bool()>& done, double seconds = 10);

  static std::string passwordOf(const std::string& userName) { return relay_test::RelayServer::passwordOf(userName); }

  relay_test::RelayServer server_{1};
  std::shared_ptr<kit::ManualClock> clock_;
  test_support::TempFolder folder_{"relay-client"};
};

}  // namespace services::test
