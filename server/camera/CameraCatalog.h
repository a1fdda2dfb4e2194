#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/camera/LiveCamera.h"

namespace school {

// The kindergarten's cameras and the live video's own message, read once from a file; the school
// API and the camera cloud share it read-only, so any thread may ask.
class CameraCatalog {
 public:
  static kit::Result<CameraCatalog> read(const std::filesystem::path& file);

  const std::string& liveMsg() const { return liveMsg_; }
  std::vector<LiveCamera> ofClass(RecordId classId) const;
  std::optional<LiveCamera> byId(RecordId id) const;
  std::optional<LiveCamera> byCloudCameraId(const std::string& cloudCameraId) const;
  std::optional<LiveCamera> bySerialNumber(const std::string& serialNumber) const;

 private:
  template <class Matches>
  std::optional<LiveCamera> find(Matches matches) const;

  std::string liveMsg_;
  std::vector<LiveCamera> cameras_;
};

}  // namespace school
