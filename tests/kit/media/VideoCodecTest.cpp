/*
 * Tests VideoEncoder and VideoDecoder by encoding test clips and decoding them back. decodeAll
 * opens a source, reads its duration and size, then collects frames until nextFrame yields an end
 * or an error. The tests check frame count, timing and centre colours across several sizes and
 * rates. They check that truncated, missing, folder and multi-protocol sources fail with the
 * source in the message. They also cover decoding over HTTP from a loopback server, and that an
 * encoder deletes its file unless finished and refuses bad settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/media/MediaError.h"
#include "kit/media/VideoDecoder.h"
#include "tests/kit/media/TestClip.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace kit::media {
namespace {

struct DecodedClip {
  std::vector<VideoFrame> frames;
  double duration = 0;
  int width = 0;
  int height = 0;
};

// If open fails, the expectation records it and an all-zero clip is returned, so the caller's
// checks fail rather than dereference a missing decoder.
DecodedClip decodeAll(const std::string& source) {
  DecodedClip clip;
  auto decoder = VideoDecoder::open(source);
  EXPECT_TRUE(decoder) << decoder.error();
  if (!decoder) return clip;
  clip.duration = (*decoder)->duration();
  clip.width = (*decoder)->width();
  clip.height = (*decoder)->height();
  while (true) {
    // The result wraps an optional. An error ends the loop with a failure, while an empty optional
    // marks the normal end of the stream.
    auto next = (*decoder)->nextFrame();
    EXPECT_TRUE(next) << next.error();
    if (!next || !next->has_value()) break;
    clip.frames.push_back(std::move(**next));
  }
  return clip;
}

// Lossy coding moves a flat colour by a few levels at most.
void expectNear(Color decoded, Color expected) {
  EXPECT_NEAR(decoded.red, expected.red, 8);
  EXPECT_NEAR(decoded.green, expected.green, 8);
  EXPECT_NEAR(decoded.blue, expected.blue, 8);
}

class VideoCodecTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp;
};

TEST_F(VideoCodecTest, ARecordedClipDecodesToItsLengthFrameSizeAndPictures) {
  struct Case {
    VideoEncoderSettings settings;
    long frames;
  };
  for (const Case& c :
       {Case{{320, 240, 25, 1'000'000}, 50}, Case{{480, 480, 25, 2'000'000}, 13}, Case{{160, 90, 10, 200'000}, 15}}) {
    SCOPED_TRACE(std::to_string(c.settings.width) + "x" + std::to_string(c.settings.height));
    // Every case overwrites the same file.
    const auto file = temp / "clip.mp4";
    writeTestClip(file, c.settings, c.frames);

    const DecodedClip clip = decodeAll(file.string());
    const double frameInterval = 1.0 / c.settings.framesPerSecond;
    EXPECT_NEAR(clip.duration, c.frames * frameInterval, frameInterval / 2);
    EXPECT_EQ(clip.width, c.settings.width);
    EXPECT_EQ(clip.height, c.settings.height);
    ASSERT_EQ(clip.frames.size(), static_cast<std::size_t>(c.frames));
    for (long i = 0; i < c.frames; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const VideoFrame& frame = clip.frames[static_cast<std::size_t>(i)];
      // Frame i is stamped at i divided by the rate, within a millisecond; for example, frame 10
      // at 25 per second lands at 0.4 s.
      EXPECT_NEAR(frame.time, i * frameInterval, 0.001);
      ASSERT_EQ(frame.image->pixelWidth(), c.settings.width);
      // Each frame has its own flat colour, so a dropped or reordered frame shows up as a wrong
      // centre pixel.
      expectNear(frame.image->pixel(c.settings.width / 2, c.settings.height / 2), testClipColor(i));
    }
  }
}

TEST_F(VideoCodecTest, ABrokenOrRefusedSourceFailsWithAMessage) {
  const auto whole = temp / "whole.mp4";
  writeTestClip(whole, {160, 120, 25, 500'000}, 25);
  // A failed read gives empty data, which the size check below turns into a test failure.
  const Data bytes = readFile(whole).value_or(Data{});
  ASSERT_GT(bytes.size(), 1000u);
  // Writes only the first `length` bytes of the good clip, making truncated copies.
  auto cut = [&](const std::string& name, std::size_t length) {
    const auto file = temp / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
    return file.string();
  };
  const std::vector<std::string> sources{
      cut("empty.mp4", 0),
      cut("header.mp4", 100),
      cut("half.mp4", bytes.size() / 2),
      (temp / "missing.mp4").string(),
      temp.path().string(),
      // FFmpeg's other protocols could read what the address does not name.
      "concat:" + whole.string() + "|" + whole.string(),
      "subfile,,start,0,end,0,,:" + whole.string(),
  };
  // Every failure must be in the media error domain and must quote the source in its description.
  for (const auto& source : sources) {
    SCOPED_TRACE(source);
    auto decoder = VideoDecoder::open(source);
    ASSERT_FALSE(decoder);
    EXPECT_EQ(decoder.error().domain, errorDomain);
    EXPECT_NE(decoder.error().description.find(source), std::string::npos) << decoder.error();
  }
}

TEST_F(VideoCodecTest, DecodesFromAnHttpAddress) {
  const auto file = temp / "clip.mp4";
  writeTestClip(file, {320, 240, 25, 1'000'000}, 20);
  const std::string body = [&] {
    const Data bytes = readFile(file).value_or(Data{});
    return std::string(bytes.begin(), bytes.end());
  }();
  test_support::LoopbackServer server;
  server.route("GET", "/videos/clip.mp4",
               [&](const httplib::Request&, httplib::Response& response) { response.set_content(body, "video/mp4"); });
  server.start();

  const DecodedClip clip = decodeAll(server.url("/videos/clip.mp4"));
  EXPECT_EQ(clip.frames.size(), 20u);
  EXPECT_EQ(clip.width, 320);
  // 20 frames at 25 per second is 0.8 s.
  EXPECT_NEAR(clip.duration, 0.8, 0.02);
}

TEST_F(VideoCodecTest, AnEncoderLeavesNoFileUnlessFinishedAndRefusesOddSizes) {
  const auto file = temp / "unfinished.mp4";
  {
    auto encoder = VideoEncoder::create(file, {64, 64, 25, 100'000});
    ASSERT_TRUE(encoder) << encoder.error();
    ASSERT_TRUE((*encoder)->append(*Image::filled(testClipColor(0), {64, 64})));
    // The file exists while encoding is under way. Destroying the encoder without finish must
    // delete it.
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  EXPECT_FALSE(std::filesystem::exists(file));

  // Refused settings: the odd width 63, a zero width and a zero frame rate. None may leave a file
  // behind.
  for (const VideoEncoderSettings& settings :
       {VideoEncoderSettings{63, 64, 25, 100'000}, VideoEncoderSettings{0, 64, 25, 100'000},
        VideoEncoderSettings{64, 64, 0, 100'000}}) {
    auto encoder = VideoEncoder::create(file, settings);
    EXPECT_FALSE(encoder);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  // A file whose parent folder does not exist also fails to create.
  EXPECT_FALSE(VideoEncoder::create(temp / "no-such-folder" / "clip.mp4", {64, 64, 25, 100'000}));
}

}  // namespace
}  // namespace kit::media
