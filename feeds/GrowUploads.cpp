#include "feeds/GrowUploads.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/records/OSSFile.h"
#include "kit/foundation/Data.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Error.h"
#include "kit/foundation/Files.h"
#include "kit/gfx/Image.h"
#include "widgets/QTool.h"

namespace {

constexpr int kPhotoType = 0;
constexpr int kVideoType = 1;
constexpr const char* kUnreadableFile = "无法读取文件";

std::string stillKeyOf(const std::string& videoKey) {
  return videoKey.substr(0, videoKey.size() - std::string_view(".mp4").size()) + ".jpg";
}

}  // namespace

std::shared_ptr<GrowUploads> GrowUploads::make(Events events) {
  return std::shared_ptr<GrowUploads>(new GrowUploads(std::move(events)));
}

GrowUploads::GrowUploads(Events events)
    : events_(std::move(events)),
      submission_({[this] { events_.allUploaded(keys_); }, [this] { events_.failed(failure_); }}) {}

void GrowUploads::uploadPhotos(const std::vector<std::shared_ptr<kit::Image>>& photos) {
  // Keys are made in photo order before any upload starts, so the list keeps that order whatever
  // order the uploads finish in.
  keys_.clear();
  for (std::size_t i = 0; i < photos.size(); ++i) {
    keys_.push_back(OSSFile::getFilePath(folder, kPhotoType, static_cast<int>(i)));
  }
  const int submission = submission_.begin(photos.size());
  for (std::size_t i = 0; i < photos.size(); ++i) {
    upload(submission, keys_[i], [photo = photos[i]](kit::Data& data) {
      data = QTool::imageDataScaledToMaxFileSize(*photo, maxPhotoKB);
      return data.empty() ? std::optional<std::string>(kUnreadableFile) : std::nullopt;
    });
  }
}

void GrowUploads::uploadVideo(const std::filesystem::path& video, const std::filesystem::path& still) {
  const std::string videoKey = OSSFile::getFilePath(folder, kVideoType, 0);
  keys_ = {videoKey};
  const int submission = submission_.begin(2);
  const auto readInto = [](std::filesystem::path file) {
    return [file = std::move(file)](kit::Data& data) -> std::optional<std::string> {
      auto contents = kit::readFile(file);
      if (!contents) return kUnreadableFile;
      data = std::move(*contents);
      return std::nullopt;
    };
  };
  upload(submission, stillKeyOf(videoKey), readInto(still));
  upload(submission, videoKey, readInto(video));
}

void GrowUploads::upload(int submission, std::string key, Prepare prepare) {
  std::weak_ptr<GrowUploads> weak = weak_from_this();
  kit::DispatchQueue::global()->async([weak, submission, key = std::move(key), prepare = std::move(prepare)] {
    kit::Data data;
    std::optional<std::string> failure = prepare(data);
    kit::dispatchMain([weak, submission, key, data = std::move(data), failure = std::move(failure)]() mutable {
      const auto uploads = weak.lock();
      if (!uploads) return;
      if (failure) {
        uploads->finished(submission, failure);
        return;
      }
      OSSFile::uploadFile(std::move(data), true, key, [weak, submission](const std::optional<kit::Error>& error) {
        // Completions arrive on the store's thread; the counting is the main thread's.
        std::optional<std::string> failure;
        if (error) failure = error->description;
        kit::dispatchMain([weak, submission, failure = std::move(failure)] {
          if (const auto uploads = weak.lock()) uploads->finished(submission, failure);
        });
      });
    });
  });
}

void GrowUploads::finished(int submission, const std::optional<std::string>& failure) {
  // Read by the failure event, which runs inside uploadFinished when this failure counts.
  failure_ = failure.value_or("");
  submission_.uploadFinished(submission, !failure);
}
