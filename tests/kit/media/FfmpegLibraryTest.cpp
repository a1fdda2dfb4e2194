#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/media/FfmpegLibrary.h"

namespace kit::media {
namespace {

// What a decoder does that a worker thread lets go of while the process exits: it frees its
// frame through FFmpeg after the statics made later than it are gone.
struct FrameFreedAtExit {
  ~FrameFreedAtExit() {
    AVFrame* frame = ffmpeg().av_frame_alloc();
    ffmpeg().av_frame_free(&frame);
  }
};

[[noreturn]] void exitAfterTheLibraryLoaded() {
  static FrameFreedAtExit freedLast;  // made first, so destroyed after everything made later
  if (!FfmpegLibrary::load().ok()) std::exit(2);
  std::exit(0);
}

TEST(FfmpegLibraryTest, StaysBoundWhileTheProcessExits) {
  EXPECT_EXIT(exitAfterTheLibraryLoaded(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kit::media
