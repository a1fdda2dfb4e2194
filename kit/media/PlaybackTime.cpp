/*
 * Formats a number of seconds as minutes and seconds, each padded to two digits.
 */
#include "kit/media/PlaybackTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit::media {

std::string playbackTimeText(double seconds) {
  // Negative input is clamped to 0 and fractions are dropped, so 125.9 gives "02:05"; from 100
  // minutes on, the minutes simply take more digits.
  const int whole = static_cast<int>(std::floor(std::max(0.0, seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

}  // namespace kit::media
