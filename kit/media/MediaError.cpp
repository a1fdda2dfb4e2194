#include "kit/media/MediaError.h"

extern "C" {
#include <libavutil/error.h>
}

namespace kit::media {

Error mediaError(const std::string& step, int ffmpegCode) {
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(ffmpegCode, reason, sizeof reason);
  return Error{errorDomain, ffmpegCode, step + ": " + reason, {}};
}

}  // namespace kit::media
