#pragma once

#include <memory>

#include "server/SchoolSubsystem.h"

namespace school {

class CircleBook;
class CircleRoutes;
class GrowBook;
class GrowRoutes;

// The feeds: the class and school circles, and the children's growth records.
class CirclesSubsystem final : public SchoolSubsystem {
 public:
  CirclesSubsystem();
  ~CirclesSubsystem() override;

  void registerTables(SchoolSchema& schema) const override;
  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;

  GrowBook& grows() { return *grows_; }

 private:
  std::unique_ptr<CircleBook> circles_;
  std::unique_ptr<GrowBook> grows_;
  std::unique_ptr<CircleRoutes> circleRoutes_;
  std::unique_ptr<GrowRoutes> growRoutes_;
};

}  // namespace school
