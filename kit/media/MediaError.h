#pragma once

#include <string>

#include "kit/foundation/Error.h"

namespace kit::media {

inline constexpr const char* errorDomain = "MediaErrorDomain";

// What failed (`step`, said for people) and FFmpeg's own reason for the code it answered.
Error mediaError(const std::string& step, int ffmpegCode);

}  // namespace kit::media
