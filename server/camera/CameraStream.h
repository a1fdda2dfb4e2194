#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "kit/foundation/DateFormatter.h"
#include "server/camera/ClassroomScene.h"
#include "server/camera/CloudAnswer.h"

namespace httplib {
class DataSink;
}

namespace school {

// One viewer's live stream: a multipart body of JPEG pictures at a steady rate, each part
// "--<boundary>" with its type and length. It ends with a JSON part carrying the cloud's code
// once the viewer may no longer watch, and at once when the service stops.
class CameraStream {
 public:
  static constexpr const char* kBoundary = "pomaruframe";
  // Whether the viewer may still watch (ok), or why not.
  using AccessCheck = std::function<CloudCode()>;

  struct Options {
    kit::Size framePixels{480, 270};
    double framesPerSecond = 25;
  };

  CameraStream(Options options, std::string cameraName, AccessCheck stillAllowed, const std::atomic<bool>& stopping,
               std::function<double()> now);

  // The content provider of the response: writes the next part, waiting for its time.
  bool writeNext(httplib::DataSink& sink);

 private:
  bool writePart(httplib::DataSink& sink, const char* type, const std::string& bytes);
  bool waitForNextFrame();

  Options options_;
  ClassroomScene scene_;
  AccessCheck stillAllowed_;
  const std::atomic<bool>& stopping_;
  std::function<double()> now_;
  kit::DateFormatter clockFormat_{"yyyy-MM-dd HH:mm:ss"};
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point nextAccessCheck_ = started_;
  long long frames_ = 0;
};

}  // namespace school
