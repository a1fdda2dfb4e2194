/*
 * Writes one share as one compact JSON line appended to the outbox file, making the folder first
 * when it is missing.
 */
#include "services/sharing/ShareOutbox.h"

#include <fstream>
#include <utility>

#include "kit/foundation/PosixError.h"
#include "kit/foundation/Value.h"
#include "services/sharing/SharePlatformNames.h"

namespace services {

ShareOutbox::ShareOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

kit::Result<void> ShareOutbox::append(SharePlatform platform, const ShareContent& content) const {
  // Any content type other than text is recorded as "automatic".
  const kit::Value record = {
      {"platform", sharePlatformIdentifier(platform)},
      {"text", content.text},
      {"title", content.title},
      {"url", content.url},
      {"images", content.images},
      {"thumb_image", content.thumbImage},
      {"type", content.type == ShareContentType::text ? "text" : "automatic"},
  };
  std::error_code error;
  // An existing folder is no error; only a real failure to make it returns.
  std::filesystem::create_directories(folder_, error);
  if (error) return kit::failure(kit::posixError(error));
  std::ofstream out(file(), std::ios::app | std::ios::binary);
  // Invalid UTF-8 from outside is replaced rather than failing the share.
  out << record.dump(-1, ' ', false, kit::Value::error_handler_t::replace) << '\n';
  out.flush();
  // A stream that failed to open also ends here, since the flush and this check both see its
  // failed state.
  if (!out) return kit::failure(kit::posixError(std::errc::io_error));
  return {};
}

}  // namespace services
