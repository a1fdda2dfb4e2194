#pragma once

#include <memory>
#include <vector>

#include "server/SchoolSubsystem.h"
#include "server/store/SchoolSchema.h"

namespace school {

class CameraSubsystem;

// The service's subsystems, in the order they open: each after those it is given.
class SchoolSubsystems {
 public:
  SchoolSubsystems();
  ~SchoolSubsystems();
  SchoolSubsystems(const SchoolSubsystems&) = delete;
  SchoolSubsystems& operator=(const SchoolSubsystems&) = delete;

  // The data file's schema: the shared store's step and every subsystem's.
  SchoolSchema schema() const;

  auto begin() const { return all_.begin(); }
  auto end() const { return all_.end(); }
  // One of them, whose cloud listens on its own port.
  CameraSubsystem& camera() const { return *camera_; }

 private:
  std::vector<std::unique_ptr<SchoolSubsystem>> all_;
  CameraSubsystem* camera_ = nullptr;
};

// The service's whole schema, for opening its data file without the service (tests, benchmarks).
SchoolSchema schoolSchema();

}  // namespace school
