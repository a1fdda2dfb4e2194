/*
 * Checks that SeedVideos::makeMissing writes a clip and its still image only for a key that has no
 * file yet, leaves a file that is already there untouched and gives it no still, and rewrites
 * nothing on a second call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/gfx/Image.h"
#include "kit/media/VideoDecoder.h"
#include "server/media/MediaFolder.h"
#include "server/seed/SeedVideos.h"
#include "tests/support/TempFolder.h"

namespace school {
namespace {

TEST(SeedVideosTest, MakesEachMissingClipWithItsStillOnceAndLeavesExistingOnesAlone) {
  test_support::TempFolder temp;
  MediaFolder media(temp.path());
  const std::vector<SeedPicture> videos{
      {"seed/video/v1.mp4", SeedPicture::Kind::photo, kit::Color::rgb(52, 199, 89), "户外拍球"},
      {"seed/video/v2.mp4", SeedPicture::Kind::photo, kit::Color::rgb(255, 149, 0), "跳绳比赛"},
  };
  // Writing v2 first makes it the file that must come through the run unchanged.
  ASSERT_TRUE(media.write("seed/video/v2.mp4", "kept as it is").ok());

  EXPECT_TRUE(SeedVideos::makeMissing(videos, media).empty());

  auto decoder = kit::media::VideoDecoder::open(media.pathOf("seed/video/v1.mp4")->string());
  ASSERT_TRUE(decoder) << decoder.error();
  // The clip's length may differ from SeedVideos::seconds by up to 0.05 seconds.
  EXPECT_NEAR((*decoder)->duration(), SeedVideos::seconds, 0.05);
  EXPECT_EQ((*decoder)->width(), SeedVideos::width);
  EXPECT_EQ((*decoder)->height(), SeedVideos::height);
  auto still = kit::Image::fromFile(media.pathOf(SeedVideos::stillKeyOf("seed/video/v1.mp4"))->string());
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->pixelWidth(), SeedVideos::width);
  EXPECT_EQ(media.read("seed/video/v2.mp4"),
            kit::Data(std::string_view("kept as it is").begin(), std::string_view("kept as it is").end()));
  EXPECT_FALSE(std::filesystem::exists(*media.pathOf(SeedVideos::stillKeyOf("seed/video/v2.mp4"))));

  // If v1 keeps the write time it had after the first call, the second call did not make it again.
  const auto made = std::filesystem::last_write_time(*media.pathOf("seed/video/v1.mp4"));
  EXPECT_TRUE(SeedVideos::makeMissing(videos, media).empty());
  EXPECT_EQ(std::filesystem::last_write_time(*media.pathOf("seed/video/v1.mp4")), made);
}

}  // namespace
}  // namespace school
