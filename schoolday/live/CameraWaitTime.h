#pragma once

#include <cstdint>
#include <string>

namespace kit {
class EntityDescription;
}

class LiveModel;

// The rest period that follows a used-up viewing of a camera, one row per camera that has
// rested, keyed by the camera's id alone: a rest holds for every user of the device. Times come
// from the main run loop's clock. Main thread only; every change is saved at once.
class CameraWaitTime {
 public:
  static const kit::EntityDescription& entity();

  // Starts the camera's rest now, for its `ntimelong` seconds.
  static void saveCameraTime(const LiveModel& camera);
  // Whole seconds of rest left for the camera id; 0 when it never rested or its rest is over.
  // Never more than the rest's length, so a clock set back cannot lock a camera for longer.
  static std::int32_t isCameraTime(const std::string& cameraId);

 private:
  CameraWaitTime() = delete;
};
