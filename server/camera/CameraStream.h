#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/DateFormatter.h"
#include "server/camera/ClassroomScene.h"
#include "server/camera/CloudAnswer.h"

namespace school {

// One viewer's live stream: a multipart body of JPEG pictures at a steady rate, each part
// "--<boundary>" with its type and length. It ends with a JSON part carrying the cloud's code
// once the viewer may no longer watch.
class CameraStream {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kBoundary = "pomaruframe";
  // Whether the viewer may still watch (ok), or why not.
  using AccessCheck = std::function<CloudCode()>;

  struct Options {
    kit::Size framePixels{480, 270};
    double framesPerSecond = 25;
  };

  CameraStream(Options options, std::string cameraName, AccessCheck stillAllowed, std::function<double()> now);

  // The body's paced parts (HttpResponse::paced): appends the next part and answers when the one
  // after it is due, or nothing when it was the last.
  std::optional<Clock::time_point> writeNext(std::string& body);

 private:
  static void appendPart(std::string& body, const char* type, std::string_view bytes);
  Clock::time_point dueOf(long long frame) const;

  Options options_;
  ClassroomScene scene_;
  AccessCheck stillAllowed_;
  std::function<double()> now_;
  kit::DateFormatter clockFormat_{"yyyy-MM-dd HH:mm:ss"};
  Clock::time_point started_ = Clock::now();
  Clock::time_point nextAccessCheck_ = started_;
  long long frames_ = 0;
};

}  // namespace school
