#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "kit/foundation/Result.h"

namespace kit {

class Image;

// The device's camera roll: a folder in the home folder. Pictures and videos are its files,
// oldest first by name ("IMG_0001.JPG", "IMG_0002.MP4", ...). Reads and writes run on the
// library's own serial queue; completions run on the main run loop.
class PhotoLibrary {
 public:
  static constexpr const char* folderName = "DCIM";

  // Answers the saved file, or an error with nothing written.
  using SaveCompletion = std::function<void(const Result<std::filesystem::path>& saved)>;

  PhotoLibrary() = delete;

  static std::filesystem::path folder();  // home/DCIM

  // The pictures (JPEG and PNG files), in library order.
  static void loadPictures(std::function<void(std::vector<std::filesystem::path> pictures)> completion);
  static std::vector<std::filesystem::path> pictures(const std::filesystem::path& folder);

  // A picture is stored as JPEG; a video file is copied as it is, keeping its extension.
  static void saveImage(std::shared_ptr<const Image> image, SaveCompletion completion = {});
  static void saveVideo(std::filesystem::path video, SaveCompletion completion = {});
};

}  // namespace kit
