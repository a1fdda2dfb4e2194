#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/foundation/RunLoop.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"

namespace chat_test {

inline constexpr const char* kHubAppKey = "school#test";

// A started client of `hub` logged in as `name` (registered with the password "pw" unless it is
// already), keeping its conversations in `folder` / `name`: a second client of the same name is
// that user's device after a restart.
inline std::shared_ptr<services::InProcessMessaging> connectToHub(const std::shared_ptr<services::MessagingHub>& hub,
                                                                  const std::filesystem::path& folder,
                                                                  const std::string& name) {
  hub->registerAccount(name, "pw");
  auto client = std::make_shared<services::InProcessMessaging>(hub, folder / name, kit::RunLoop::main());
  client->start(kHubAppKey, "pmr_production");
  EXPECT_TRUE(client->login(name, "pw"));
  return client;
}

}  // namespace chat_test
