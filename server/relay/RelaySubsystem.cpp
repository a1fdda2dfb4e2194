/*
 * Builds the relay endpoint only when the setup carries a relay. openTables must run before
 * registerRoutes, or no routes are installed.
 */
#include "server/relay/RelaySubsystem.h"

#include "server/relay/RelayEndpoint.h"

namespace school {

RelaySubsystem::RelaySubsystem() = default;
RelaySubsystem::~RelaySubsystem() = default;

kit::Result<void> RelaySubsystem::openTables(const SubsystemSetup& setup) {
  if (setup.relay) endpoint_ = std::make_unique<RelayEndpoint>(*setup.relay, setup.log);
  return {};
}

void RelaySubsystem::registerRoutes(SubsystemRoutes routes) {
  if (endpoint_) endpoint_->install(routes.http);
}

}  // namespace school
