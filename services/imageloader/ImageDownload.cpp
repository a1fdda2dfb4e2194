/*
 * Sends one request through kit/net and turns the reply into either the body bytes of a 2xx status
 * or an error that names the URL.
 */
#include "services/imageloader/ImageDownload.h"

#include <utility>

#include "kit/net/UrlConnection.h"
#include "services/ImageLoaderError.h"

namespace services {

kit::UrlExchange downloadImage(kit::UrlRequest request, ImageDownloadCompletion completion) {
  // The URL is copied before the request is moved away, so error messages can still name it.
  const std::string url = request.url;
  return kit::UrlConnection::send(std::move(request), [url, completion = std::move(completion)](kit::UrlResult result) {
    if (!result) return completion(kit::failure(std::move(result).error()));
    const int statusCode = result->response.statusCode;
    // Any status outside 200–299 fails with badResponse. For example, a 404 is reported as "HTTP
    // status 404".
    if (statusCode < 200 || statusCode > 299) {
      return completion(kit::failure(
          imageLoaderError(ImageLoaderErrorCode::badResponse,
                           "The image host answered with HTTP status " + std::to_string(statusCode) + ".", url)));
    }
    completion(std::move(result->data));
  });
}

}  // namespace services
