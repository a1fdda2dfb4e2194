/*
 * Checks that SessionBusLaunchDeclined sets DBUS_SESSION_BUS_ADDRESS to "disabled:" only when the
 * variable was unset, and that it restores the earlier state when destroyed. ScopedEnvironment
 * sets the starting state for each case. The inner block ends the declined object's life before
 * the after-check.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "kit/host/SessionBusPolicy.h"
#include "tests/kit/foundation/ScopedEnvironment.h"

namespace kit {
namespace {

constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";

std::optional<std::string> sessionBus() {
  const char* value = std::getenv(kVariable);
  // An unset variable reads as nullopt, which is distinct from an empty value.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(SessionBusLaunchDeclinedTest, OnlyAnUnnamedBusIsDeclinedAndOnlyWhileItLives) {
  const struct {
    std::optional<std::string> before;
    std::optional<std::string> during;
  } cases[] = {
      {std::nullopt, "disabled:"},
      {"unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
  };
  for (const auto& c : cases) {
    const test::ScopedEnvironment environment(kVariable, c.before);
    {
      const SessionBusLaunchDeclined declined;
      EXPECT_EQ(sessionBus(), c.during);
    }
    EXPECT_EQ(sessionBus(), c.before) << "the environment is as it was";
  }
}

}  // namespace
}  // namespace kit
