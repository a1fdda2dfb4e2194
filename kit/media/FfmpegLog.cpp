/*
 * Sets FFmpeg's process-wide log level to errors only, at most once per process.
 */
#include "kit/media/FfmpegLog.h"

#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace kit::media {

void quietFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

}  // namespace kit::media
