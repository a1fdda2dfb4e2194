#include "kit/host/SessionBusPolicy.h"

#include <cstdlib>

namespace kit {

namespace {
constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
}  // namespace

SessionBusLaunchDeclined::SessionBusLaunchDeclined()
    : declined_(std::getenv(kSessionBusVariable) == nullptr && setenv(kSessionBusVariable, "disabled:", 0) == 0) {}

// Programs the application starts later (a web address's handler) find the environment as it was.
SessionBusLaunchDeclined::~SessionBusLaunchDeclined() {
  if (declined_) unsetenv(kSessionBusVariable);
}

}  // namespace kit
