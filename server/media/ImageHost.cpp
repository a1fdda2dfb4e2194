/*
 * Serves stored files and JPEG thumbnails under one prefix. get turns the link part of the path
 * into a key through MediaLinks at the current time. An original is streamed from its file, and a
 * thumbnail already kept is served from the thumbnails folder. Otherwise the two-thread pool
 * decodes the original within the pixel budget, scales it, encodes it, stores it and answers. If
 * storing fails, the image is still answered.
 */
#include "server/media/ImageHost.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PosixError.h"
#include "kit/gfx/Image.h"
#include "server/http/FileResponse.h"
#include "server/http/HttpRouter.h"
#include "server/http/ServiceRefusal.h"
#include "server/media/MediaFolder.h"
#include "server/media/MediaLinks.h"
#include "server/media/ThumbnailStyle.h"
#include "server/routing/HttpPattern.h"

namespace school {
namespace {

constexpr double kThumbnailQuality = 0.85;
// The decode budget divided by this gives the pixel limit: 64 MiB, that is 67,108,864 bytes,
// allows 16,777,216 pixels, or 4096 by 4096.
constexpr std::uint64_t kBytesPerPixel = 4;
// Thumbnails are made once and kept: a couple of threads keep up with a school's new photos.
constexpr std::size_t kThumbnailMakers = 2;

HttpResponse imageNotFound() { return HttpResponse::text(404, "text/plain", "not found"); }

HttpResponse thumbnailTooLarge() { return envelopeRefusal(413, "图片尺寸过大，无法生成缩略图").response(); }

std::string_view asText(const kit::Data& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// A stored file (an original, a kept thumbnail) goes out from its descriptor, never whole in memory.
kit::Result<HttpResponse> storedImage(const MediaFolder& folder, std::string_view key, std::string contentType) {
  const auto path = folder.pathOf(key);
  // A key with no path counts as a missing file, and callers turn the failure into 404.
  if (!path) return kit::failure(kit::posixError(std::errc::no_such_file_or_directory));
  return fileResponse(*path, std::move(contentType));
}

bool endsWith(std::string_view text, std::string_view ending) {
  // The comparison is case-sensitive, so "photo.JPG" is served as application/octet-stream.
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
      clock_(clock),
      thumbnailMakers_(kThumbnailMakers) {}

void ImageHost::install(HttpRouter& http) {
  http.add("GET", literalPattern(prefix_) + "{+}",
           loggedHeldRoute(log_, [this](const HttpRequest& request, const HttpReply& reply) { get(request, reply); }));
}

std::string ImageHost::contentTypeOf(std::string_view key) {
  if (endsWith(key, ".jpg") || endsWith(key, ".jpeg")) return "image/jpeg";
  if (endsWith(key, ".png")) return "image/png";
  if (endsWith(key, ".mp4")) return "video/mp4";
  if (endsWith(key, ".wav")) return "audio/wav";
  return "application/octet-stream";
}

void ImageHost::get(const HttpRequest& request, const HttpReply& reply) {
  const std::string path = request.matches.at(0).substr(prefix_.size());
  // The last '@' separates the link from the style: "abc@small" gives link "abc" and style
  // "small". Without '@', npos makes substr take the whole path.
  const auto at = path.rfind('@');
  const auto served = links_.keyOf(std::string_view(path).substr(0, at), clock_.now());
  // A link MediaLinks does not resolve, or an invalid key, answers 404, the same as a missing
  // file.
  if (!served || !MediaFolder::isValidKey(*served)) return reply(imageNotFound());
  const std::string& key = *served;
  if (at == std::string::npos) return reply(storedImage(media_, key, contentTypeOf(key)).valueOr(imageNotFound()));
  const auto style = ThumbnailStyle::named(std::string_view(path).substr(at + 1));
  if (!style) return reply(imageNotFound());
  // Kept thumbnails live under "<style name>/<key>" in the thumbnails folder.
  if (auto kept = storedImage(thumbnails_, style->name() + "/" + key, "image/jpeg"))
    return reply(std::move(kept).value());
  // key, style and reply are captured by value because get returns before the job runs; reply is
  // then called from a pool thread.
  thumbnailMakers_.submit([this, key, style = *style, reply] { reply(makeThumbnail(key, style)); });
}

HttpResponse ImageHost::makeThumbnail(const std::string& key, const ThumbnailStyle& style) {
  const auto original = media_.read(key);
  const auto originalSize = original ? kit::Image::pixelSizeOf(*original) : std::nullopt;
  if (!originalSize) return imageNotFound();
  // The style derives the target size from the original's pixel size, which also tells a too-large
  // original apart from an unreadable one below.
  const auto size = style.sizeFor(originalSize->first, originalSize->second);
  const std::uint64_t maxPixels = decodeBudgetBytes_ / kBytesPerPixel;
  const auto decoded = kit::Image::fromDataWithin(*original, maxPixels, size.width, size.height);
  if (!decoded) {
    const auto pixels =
        static_cast<std::uint64_t>(originalSize->first) * static_cast<std::uint64_t>(originalSize->second);
    // When decoding fails, an original over the budget answers 413 and anything else 404. For
    // example, 6000 by 4000 is 24,000,000 pixels, which is over 16,777,216, so it answers 413.
    return pixels > maxPixels ? thumbnailTooLarge() : imageNotFound();
  }
  const auto scaled = decoded->scaledToPixelSize(size.width, size.height);
  const kit::Data bytes = scaled ? scaled->jpegData(kThumbnailQuality) : kit::Data();
  if (bytes.empty()) return imageNotFound();
  const std::string thumbnailKey = style.name() + "/" + key;
  // A failed write is only logged. The bytes are still answered, and a later request tries to make
  // the thumbnail again.
  if (const auto written = thumbnails_.write(thumbnailKey, asText(bytes)); !written) {
    kit::log("image host: ", written.error().description);  // still answered
  }
  return HttpResponse::text(200, "image/jpeg", std::string(asText(bytes)));
}

}  // namespace school
