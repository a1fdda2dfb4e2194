#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kit {

class DispatchQueue;
class Image;

// Decodes picture files off the main thread, one at a time in the order asked, scaled down
// where the caller needs less than the full size; answers on the main run loop (nullptr for a
// file that is missing or not a picture).
class PictureLoader {
 public:
  using Completion = std::function<void(std::shared_ptr<Image> picture)>;

  explicit PictureLoader(std::string queueName);

  // maxPixelSide 0: the full picture.
  void load(std::filesystem::path file, int maxPixelSide, Completion completion);

  // The picture scaled so that its longer side is at most maxPixelSide (itself when it is).
  static std::shared_ptr<Image> fitting(std::shared_ptr<Image> picture, int maxPixelSide);

 private:
  std::shared_ptr<DispatchQueue> queue_;
};

}  // namespace kit
