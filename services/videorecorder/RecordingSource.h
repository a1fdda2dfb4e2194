#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"
#include "services/VideoRecorder.h"

namespace kit {
class Image;
}

namespace services {

inline constexpr const char* kVideoRecorderErrorDomain = "VideoRecorderErrorDomain";

// What the recording screen shows and what a finished take leaves on the device.
class RecordingSource {
 public:
  virtual ~RecordingSource() = default;

  // Whether takes can be made; the recorder's initialisation asks.
  virtual bool isReady() const = 0;
  // The picture shown `seconds` into a take (0 before it starts). Main thread.
  virtual std::shared_ptr<kit::Image> preview(double seconds) = 0;
  // Writes a take of `seconds` into `folder`, or says why it cannot (and leaves no file). Runs on a
  // background queue.
  virtual kit::Result<RecordedVideo> keep(double seconds, const std::filesystem::path& folder,
                                          const VideoRecorderOptions& options) const = 0;
};

// A new pair of paths in `folder` named alike, so each take keeps its own files; the folder is
// made when missing.
kit::Result<RecordedVideo> freshTakePaths(const std::filesystem::path& folder, const std::string& videoExtension,
                                          const std::string& stillExtension);

// Removes what a take had written; answers the failure that made it go.
kit::Failure<kit::Error> discardTake(const RecordedVideo& take, kit::Error why);

}  // namespace services
