#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/WorkerPool.h"
#include "server/http/HttpResponse.h"
#include "server/routing/LoggedRoute.h"

namespace kit {
class Clock;
}

namespace school {

class HttpRouter;
class MediaFolder;
class MediaLinks;
class RequestLog;
class ThumbnailStyle;

// The image host: GET "<prefix><key>" answers a stored file, "<prefix><key>@<style>" the image
// resized as ThumbnailStyle says, as JPEG, made on the first request and kept. Making one takes
// long enough to hold up a server thread's other clients, so it is done on threads of the host's
// own. A child's photo is served only through its link (MediaLinks).
class ImageHost {
 public:
  // decodeBudgetBytes: what decoding one original may cost (4 bytes a pixel).
  ImageHost(std::string prefix, MediaFolder& media, MediaFolder& thumbnails, const RequestLog& log,
            std::uint64_t decodeBudgetBytes, const MediaLinks& links, const kit::Clock& clock);

  void install(HttpRouter& http);

  static std::string contentTypeOf(std::string_view key);

 private:
  void get(const HttpRequest& request, const HttpReply& reply);
  HttpResponse makeThumbnail(const std::string& key, const ThumbnailStyle& style);

  std::string prefix_;
  MediaFolder& media_;
  MediaFolder& thumbnails_;
  const RequestLog& log_;
  std::uint64_t decodeBudgetBytes_;
  const MediaLinks& links_;
  const kit::Clock& clock_;
  kit::WorkerPool thumbnailMakers_;  // last: its jobs finish before the rest goes
};

}  // namespace school
