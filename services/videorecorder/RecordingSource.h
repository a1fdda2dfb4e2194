#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/VideoRecorder.h"

namespace kit {
class Image;
}

namespace services {

// What the recording screen shows and what a finished take leaves on the device.
class RecordingSource {
 public:
  virtual ~RecordingSource() = default;

  // Whether takes can be made; the recorder's initialisation asks.
  virtual bool isReady() const = 0;
  // The picture shown `seconds` into a take (0 before it starts). Main thread.
  virtual std::shared_ptr<kit::Image> preview(double seconds) = 0;
  // Writes a take of `seconds` into `folder`, or nothing (and no file) when it cannot. Runs on a
  // background queue.
  virtual std::optional<RecordedVideo> keep(double seconds, const std::filesystem::path& folder,
                                            const VideoRecorderOptions& options) const = 0;
};

// A new pair of paths in `folder` named alike, so each take keeps its own files; the folder is
// made when missing. Nothing when it cannot be made.
std::optional<RecordedVideo> freshTakePaths(const std::filesystem::path& folder, const std::string& videoExtension,
                                            const std::string& stillExtension);

// Logs why a take could not be kept and removes what it had written.
void discardTake(const RecordedVideo& take, const std::string& reason);

}  // namespace services
