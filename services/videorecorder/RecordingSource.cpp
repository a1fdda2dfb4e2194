#include "services/videorecorder/RecordingSource.h"

#include <chrono>
#include <string>
#include <system_error>
#include <utility>

namespace services {

kit::Result<RecordedVideo> freshTakePaths(const std::filesystem::path& folder, const std::string& videoExtension,
                                          const std::string& stillExtension) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return kit::failure(
        kit::Error::described(kVideoRecorderErrorDomain, "no folder for recordings: " + error.message()));
  }
  // Named from the clock, not from random bytes: takes are kept on a worker thread, and the system's
  // random source keeps state per thread that nothing frees while the worker lives.
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  for (;; ++stamp) {
    const std::string name = "take-" + std::to_string(stamp);
    RecordedVideo take{folder / (name + videoExtension), folder / (name + stillExtension)};
    if (!std::filesystem::exists(take.videoPath) && !std::filesystem::exists(take.stillImagePath)) return take;
  }
}

kit::Failure<kit::Error> discardTake(const RecordedVideo& take, kit::Error why) {
  std::error_code ignored;
  std::filesystem::remove(take.videoPath, ignored);
  std::filesystem::remove(take.stillImagePath, ignored);
  return kit::failure(std::move(why));
}

}  // namespace services
