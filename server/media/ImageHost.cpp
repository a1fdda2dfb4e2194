#include "server/media/ImageHost.h"

#include <chrono>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"
#include "kit/gfx/Image.h"
#include "server/media/MediaFolder.h"
#include "server/media/MediaLinks.h"
#include "server/media/ThumbnailStyle.h"
#include "server/routing/HttpPattern.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

constexpr double kThumbnailQuality = 0.85;

void notFound(httplib::Response& response) {
  response.status = 404;
  response.set_content("not found", "text/plain");
}

constexpr std::uint64_t kBytesPerPixel = 4;

void tooLarge(httplib::Response& response) {
  response.status = 413;
  response.set_content(
      kit::Value{{"state", 413}, {"msg", "图片尺寸过大，无法生成缩略图"}, {"data", kit::Value::object()}}.dump(),
      "application/json; charset=utf-8");
}

std::string_view asText(const kit::Data& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

bool endsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

ImageHost::ImageHost(std::string prefix, MediaFolder& media, MediaFolder& thumbnails, const RequestLog& log,
                     std::uint64_t decodeBudgetBytes, const MediaLinks& links, const kit::Clock& clock)
    : prefix_(std::move(prefix)),
      media_(media),
      thumbnails_(thumbnails),
      log_(log),
      decodeBudgetBytes_(decodeBudgetBytes),
      links_(links),
      clock_(clock) {}

void ImageHost::install(httplib::Server& server) {
  server.Get(literalPattern(prefix_) + ".+", [this](const httplib::Request& request, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    get(request, response);
    log_.record(request.method, request.path, response.status, started);
  });
}

std::string ImageHost::contentTypeOf(std::string_view key) {
  if (endsWith(key, ".jpg") || endsWith(key, ".jpeg")) return "image/jpeg";
  if (endsWith(key, ".png")) return "image/png";
  if (endsWith(key, ".mp4")) return "video/mp4";
  if (endsWith(key, ".wav")) return "audio/wav";
  return "application/octet-stream";
}

void ImageHost::get(const httplib::Request& request, httplib::Response& response) {
  const std::string path = request.path.substr(prefix_.size());
  const auto at = path.rfind('@');
  const auto served = links_.keyOf(std::string_view(path).substr(0, at), clock_.now());
  if (!served || !MediaFolder::isValidKey(*served)) return notFound(response);
  const std::string& key = *served;
  if (at != std::string::npos) {
    const auto style = ThumbnailStyle::named(std::string_view(path).substr(at + 1));
    if (!style) return notFound(response);
    return serveThumbnail(key, *style, response);
  }
  const auto bytes = media_.read(key);
  if (!bytes) return notFound(response);
  response.status = 200;
  response.set_content(reinterpret_cast<const char*>(bytes->data()), bytes->size(), contentTypeOf(key));
}

void ImageHost::serveThumbnail(const std::string& key, const ThumbnailStyle& style, httplib::Response& response) {
  const std::string thumbnailKey = style.name() + "/" + key;
  auto bytes = thumbnails_.read(thumbnailKey);
  if (!bytes) {
    const auto original = media_.read(key);
    const auto originalSize = original ? kit::Image::pixelSizeOf(*original) : std::nullopt;
    if (!originalSize) return notFound(response);
    const auto size = style.sizeFor(originalSize->first, originalSize->second);
    const std::uint64_t maxPixels = decodeBudgetBytes_ / kBytesPerPixel;
    const auto image = kit::Image::fromDataWithin(*original, maxPixels, size.width, size.height);
    if (!image) {
      const auto pixels =
          static_cast<std::uint64_t>(originalSize->first) * static_cast<std::uint64_t>(originalSize->second);
      return pixels > maxPixels ? tooLarge(response) : notFound(response);
    }
    const auto scaled = image->scaledToPixelSize(size.width, size.height);
    bytes = scaled ? scaled->jpegData(kThumbnailQuality) : kit::Data();
    if (bytes->empty()) return notFound(response);
    if (const auto error = thumbnails_.write(thumbnailKey, asText(*bytes))) {
      kit::log("image host: cannot keep ", thumbnailKey, ": ", error.message());  // still answered
    }
  }
  response.status = 200;
  response.set_content(reinterpret_cast<const char*>(bytes->data()), bytes->size(), "image/jpeg");
}

}  // namespace school
