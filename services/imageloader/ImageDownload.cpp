#include "services/imageloader/ImageDownload.h"

#include <utility>

#include "kit/net/UrlConnection.h"
#include "services/ImageLoaderError.h"

namespace services {

std::shared_ptr<ImageDownload> ImageDownload::start(const std::string& url, double timeoutSeconds,
                                                    Completion completion) {
  auto download = std::make_shared<ImageDownload>(std::move(completion));
  download->url_ = url;
  kit::UrlRequest request;
  request.url = url;
  request.timeoutInterval = timeoutSeconds;
  download->connection_ = kit::UrlConnection::create(std::move(request), download);
  download->connection_->start();
  return download;
}

ImageDownload::ImageDownload(Completion completion) : completion_(std::move(completion)) {}

ImageDownload::~ImageDownload() { cancel(); }

void ImageDownload::cancel() {
  completion_ = nullptr;
  if (connection_) connection_->cancel();
}

void ImageDownload::didReceiveResponse(kit::UrlConnection& /*connection*/, const kit::UrlResponse& response) {
  statusCode_ = response.statusCode;
}

void ImageDownload::didReceiveData(kit::UrlConnection& /*connection*/, const kit::Data& chunk) {
  bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
}

void ImageDownload::didFinishLoading(kit::UrlConnection& /*connection*/) {
  if (statusCode_ < 200 || statusCode_ > 299) {
    complete({}, imageLoaderError(ImageLoaderErrorCode::badResponse,
                                  "The image host answered with HTTP status " + std::to_string(statusCode_) + ".", url_));
    return;
  }
  complete(std::move(bytes_), std::nullopt);
}

void ImageDownload::didFailWithError(kit::UrlConnection& /*connection*/, const kit::Error& error) {
  complete({}, error);
}

void ImageDownload::complete(kit::Data bytes, std::optional<kit::Error> error) {
  auto completion = std::move(completion_);
  completion_ = nullptr;
  if (completion) completion(std::move(bytes), std::move(error));
}

}  // namespace services
