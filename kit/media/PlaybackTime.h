#pragma once

#include <string>

namespace kit::media {

// "mm:ss" of whole seconds, cut down (what a recorder or player shows beside its progress).
std::string playbackTimeText(double seconds);

}  // namespace kit::media
