/*
 * Stores and lists the camera roll folder. A save builds a writer closure and runs it on one
 * serial queue. There store picks the next IMG_ number from the folder, writes a hidden .part file
 * and renames it into place, then the result is reported on the main thread. Listing runs on the
 * same queue, so it never interleaves with a save, and it skips hidden files, so partial writes
 * stay out of the list.
 */
#include "kit/ui/photos/PhotoLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/PosixError.h"
#include "kit/gfx/Image.h"

namespace kit {
namespace {

constexpr double kSavedJpegQuality = 0.9;
constexpr const char* kNamePrefix = "IMG_";

// Puts one picture's bytes at the path it is given.
using PictureWriter = std::function<Result<void>(const std::filesystem::path&)>;

std::shared_ptr<DispatchQueue> libraryQueue() {
  // One queue for the one library, so two saves never pick the same number.
  static const auto queue = DispatchQueue::serial("kit.photo-library");
  return queue;
}

std::string lowercase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isPicture(const std::filesystem::path& file) {
  // The extension is compared case-insensitively, so IMG_0001.JPG counts.
  const auto extension = lowercase(file.extension().string());
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

// Hidden files are saves in progress.
bool isVisible(const std::filesystem::path& file) { return !file.filename().string().starts_with("."); }

// Returns 0 for any name that is not IMG_ followed only by digits, so other files never raise the
// counter. IMG_0042.JPG gives 42; IMG_12a gives 0.
int numberOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  if (!stem.starts_with(kNamePrefix)) return 0;
  int number = 0;
  for (const char c : stem.substr(std::char_traits<char>::length(kNamePrefix))) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    // Once the value exceeds 999999 the remaining digits are ignored, so the result stays below
    // 10,000,000 and cannot overflow int.
    if (number > 999'999) return number;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::filesystem::path nextName(const std::filesystem::path& folder, std::string extension) {
  int highest = 0;
  std::error_code error;
  // A folder that cannot be read leaves highest at 0, which gives IMG_0001.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    highest = std::max(highest, numberOf(entry.path()));
  }
  char name[32];
  // %04d pads to four digits but grows past them: highest 41 gives IMG_0042, and 12345 gives
  // IMG_12346.
  std::snprintf(name, sizeof name, "%s%04d", kNamePrefix, highest + 1);
  // The extension is upper-cased for the roll's naming: .jpg becomes .JPG.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return folder / (name + extension);
}

// Writes through a hidden file so a reader never lists half a picture.
Result<std::filesystem::path> store(const PictureWriter& write, const std::string& extension) {
  const auto folder = PhotoLibrary::folder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failure(posixError(error));
  const auto target = nextName(folder, extension);
  // For example .IMG_0042.JPG.part. The leading dot hides it from pictures, and its stem does not
  // start with IMG_, so numberOf ignores it.
  const auto partial = folder / ("." + target.filename().string() + ".part");
  Result<void> stored = write(partial);
  if (stored) {
    std::filesystem::rename(partial, target, error);
    if (error) stored = failure(posixError(error));
  }
  // On a failed write or rename the partial file is removed, with errors ignored, and that failure
  // is returned, so the folder keeps nothing from this save.
  if (!stored) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return failure(std::move(stored).error());
  }
  return target;
}

void saveOnQueue(PictureWriter write, std::string extension, PhotoLibrary::SaveCompletion completion) {
  libraryQueue()->async(
      [write = std::move(write), extension = std::move(extension), completion = std::move(completion)]() mutable {
        // All of store runs on the serial queue, so the numbering and renaming of two saves cannot
        // interleave.
        auto saved = store(write, extension);
        dispatchMain([completion = std::move(completion), saved = std::move(saved)] {
          if (completion) completion(saved);
        });
      });
}

}  // namespace

std::filesystem::path PhotoLibrary::folder() { return AppPaths::home() / folderName; }

std::vector<std::filesystem::path> PhotoLibrary::pictures(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && isVisible(entry.path()) && isPicture(entry.path())) {
      found.push_back(entry.path());
    }
  }
  std::ranges::sort(found);
  return found;
}

void PhotoLibrary::loadPictures(std::function<void(std::vector<std::filesystem::path> pictures)> completion) {
  // folder() is evaluated on the calling thread and captured; only the scan runs on the library
  // queue.
  libraryQueue()->async([folder = folder(), completion = std::move(completion)]() mutable {
    auto found = pictures(folder);
    dispatchMain([completion = std::move(completion), found = std::move(found)]() mutable {
      if (completion) completion(std::move(found));
    });
  });
}

void PhotoLibrary::saveImage(std::shared_ptr<const Image> image, SaveCompletion completion) {
  auto write = [image = std::move(image)](const std::filesystem::path& file) -> Result<void> {
    // A null image or an empty JPEG encoding fails with invalid_argument before anything is
    // written.
    if (!image) return failure(posixError(std::errc::invalid_argument));
    const Data jpeg = image->jpegData(kSavedJpegQuality);
    if (jpeg.empty()) return failure(posixError(std::errc::invalid_argument));
    // Saved pictures are readable and writable by the owner only.
    return writeFileAtomically(file, jpeg, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  };
  saveOnQueue(std::move(write), ".jpg", std::move(completion));
}

void PhotoLibrary::saveVideo(std::filesystem::path video, SaveCompletion completion) {
  // The extension is read before video is moved into the writer.
  std::string extension = video.extension().string();
  auto write = [video = std::move(video)](const std::filesystem::path& file) -> Result<void> {
    std::error_code error;
    std::filesystem::copy_file(video, file, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return failure(posixError(error));
    return {};
  };
  // A video without an extension is saved as .MP4.
  saveOnQueue(std::move(write), extension.empty() ? ".mp4" : extension, std::move(completion));
}

}  // namespace kit
