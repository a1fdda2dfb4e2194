#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <httplib.h>

namespace kit {
class Clock;
}

namespace school {

class MediaFolder;
class MediaLinks;
class RequestLog;
class ThumbnailStyle;

// The image host: GET "<prefix><key>" answers a stored file, "<prefix><key>@<style>" the image
// resized as ThumbnailStyle says, as JPEG, made on the first request and kept. A child's photo is
// served only through its link (MediaLinks).
class ImageHost {
 public:
  // decodeBudgetBytes: what decoding one original may cost (4 bytes a pixel).
  ImageHost(std::string prefix, MediaFolder& media, MediaFolder& thumbnails, const RequestLog& log,
            std::uint64_t decodeBudgetBytes, const MediaLinks& links, const kit::Clock& clock);

  void install(httplib::Server& server);

  static std::string contentTypeOf(std::string_view key);

 private:
  void get(const httplib::Request& request, httplib::Response& response);
  void serveThumbnail(const std::string& key, const ThumbnailStyle& style, httplib::Response& response);

  std::string prefix_;
  MediaFolder& media_;
  MediaFolder& thumbnails_;
  const RequestLog& log_;
  std::uint64_t decodeBudgetBytes_;
  const MediaLinks& links_;
  const kit::Clock& clock_;
};

}  // namespace school
