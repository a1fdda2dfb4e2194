/*
 * Turns an FFmpeg error code into an Error in the media domain, keeping the code and adding
 * FFmpeg's own text after the step.
 */
#include "kit/media/MediaError.h"

#include "kit/media/FfmpegLibrary.h"

namespace kit::media {

Error mediaError(const std::string& step, int ffmpegCode) {
  // Zeroed so the reason is a terminated string of at most the buffer's size.
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  ffmpeg().av_strerror(ffmpegCode, reason, sizeof reason);
  return Error{errorDomain, ffmpegCode, step + ": " + reason, {}};
}

}  // namespace kit::media
