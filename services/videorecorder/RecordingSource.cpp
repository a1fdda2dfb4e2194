#include "services/videorecorder/RecordingSource.h"

#include <system_error>

#include "kit/foundation/Log.h"
#include "kit/foundation/Uuid.h"

namespace services {

std::optional<RecordedVideo> freshTakePaths(const std::filesystem::path& folder, const std::string& videoExtension,
                                            const std::string& stillExtension) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    kit::log("video recorder: no folder for recordings: ", error.message());
    return std::nullopt;
  }
  const std::string name = kit::Uuid().uuidString();
  return RecordedVideo{folder / (name + videoExtension), folder / (name + stillExtension)};
}

void discardTake(const RecordedVideo& take, const std::string& reason) {
  kit::log("video recorder: the recording could not be kept: ", reason);
  std::error_code ignored;
  std::filesystem::remove(take.videoPath, ignored);
  std::filesystem::remove(take.stillImagePath, ignored);
}

}  // namespace services
