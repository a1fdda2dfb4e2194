#pragma once

#include <memory>

#include "server/SchoolSubsystem.h"

namespace school {

class RelayEndpoint;

// The messaging relay's routes, under the prefix of its settings, when the settings have a relay.
// The relay itself is one of the shared pieces (SubsystemSetup::relay), as other subsystems send
// through it; its file is its own, so it has no schema steps.
class RelaySubsystem final : public SchoolSubsystem {
 public:
  RelaySubsystem();
  ~RelaySubsystem() override;

  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;

 private:
  std::unique_ptr<RelayEndpoint> endpoint_;  // none without a relay
};

}  // namespace school
