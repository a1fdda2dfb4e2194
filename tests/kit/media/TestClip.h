#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "kit/gfx/Color.h"
#include "kit/gfx/Image.h"
#include "kit/media/VideoEncoder.h"

namespace kit::media {

// Frame i of a test clip: one flat colour that changes from frame to frame, so a decoded frame
// can be told apart and its colours checked.
inline Color testClipColor(long frame) {
  return Color::rgb(static_cast<double>((frame * 40) % 256), 128, static_cast<double>(255 - (frame * 40) % 256));
}

// Writes a clip of `frames` flat-coloured frames; fails the test when it cannot.
inline void writeTestClip(const std::filesystem::path& file, VideoEncoderSettings settings, long frames) {
  auto encoder = VideoEncoder::create(file, settings);
  ASSERT_TRUE(encoder) << encoder.error();
  const Size size{static_cast<double>(settings.width), static_cast<double>(settings.height)};
  for (long frame = 0; frame < frames; ++frame) {
    auto appended = (*encoder)->append(*Image::filled(testClipColor(frame), size));
    ASSERT_TRUE(appended) << appended.error();
  }
  auto finished = (*encoder)->finish();
  ASSERT_TRUE(finished) << finished.error();
}

}  // namespace kit::media
