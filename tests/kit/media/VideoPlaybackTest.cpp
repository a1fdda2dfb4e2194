/*
 * Tests VideoPlayback, which reports through three callbacks: ready, showFrame for each picture to
 * display, and ended with an outcome. The fixture writes 25 frames at 10 per second, 2.5 s in
 * total, and records the callbacks into events and shown. The tester's manual clock drives
 * playback time, and playUntil gives the decoder real time between frames. prepare shows a first
 * picture without moving. play advances with the clock, and pause freezes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/media/VideoPlayback.h"
#include "tests/kit/media/PlayOnManualClock.h"
#include "tests/kit/media/TestClip.h"
#include "tests/support/TempFolder.h"

namespace kit::media {
namespace {

// A 2.5-second clip of 25 frames and a playback of it that records what it is told.
class VideoPlaybackTest : public ::testing::Test {
 protected:
  VideoPlaybackTest() { writeTestClip(clip, {160, 120, 10, 200'000}, 25); }

  std::shared_ptr<VideoPlayback> makePlayback(const std::string& source) {
    return VideoPlayback::make(
        source, {.ready = [this] { events.push_back("ready"); },
                 .showFrame = [this](const VideoFrame& frame) { shown.push_back(frame); },
                 .ended = [this](const Result<void>& outcome) { events.push_back(outcome ? "ended" : "failed"); }});
  }
  bool hasEvent(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }

  UiTester tester;
  test_support::TempFolder temp;
  std::filesystem::path clip = temp / "clip.mp4";
  std::vector<std::string> events;
  std::vector<VideoFrame> shown;
};

TEST_F(VideoPlaybackTest, ShowsThePosterThenFramesInOrderAndEndsOnceAtTheDuration) {
  auto playback = makePlayback(clip.string());
  playback->prepare();
  ASSERT_TRUE(playUntil(
      tester, [&] { return !shown.empty(); }, 5));
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
  EXPECT_NEAR(playback->duration(), 2.5, 0.05);
  EXPECT_EQ(playback->width(), 160);
  // The poster is frame 0, shown after prepare and before any play.
  EXPECT_EQ(shown.front().time, 0) << "the first picture shows before playing";
  tester.runFor(1);
  EXPECT_EQ(shown.size(), 1u) << "nothing moves before play";

  playback->play();
  ASSERT_TRUE(playUntil(
      tester, [&] { return hasEvent("ended"); }, 10));
  EXPECT_EQ(events, (std::vector<std::string>{"ready", "ended"}));
  // More than 12 of the 25 frames must appear. Times must rise strictly, so no frame repeats or
  // goes back.
  EXPECT_GT(shown.size(), 12u);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i].time, shown[i - 1].time);
  // The last frame, 24, sits at 24 / 10 = 2.4 s, while currentTime ends equal to the 2.5 s
  // duration.
  EXPECT_NEAR(shown.back().time, 2.4, 0.001);
  EXPECT_EQ(shown.back().image->pixelHeight(), 120);
  EXPECT_DOUBLE_EQ(playback->currentTime(), playback->duration());
  EXPECT_FALSE(playback->isPlaying());

  // Calling play after the end adds no further event.
  playback->play();
  tester.runFor(1);
  EXPECT_EQ(events.size(), 2u) << "an ended playback stays ended";
}

TEST_F(VideoPlaybackTest, PauseHoldsThePositionAndPlayGoesOnFromIt) {
  auto playback = makePlayback(clip.string());
  // play without an earlier prepare also starts playback.
  playback->play();
  ASSERT_TRUE(playUntil(
      tester, [&] { return playback->currentTime() >= 1; }, 5));
  playback->pause();
  const double pausedAt = playback->currentTime();
  const auto shownBefore = shown.size();
  tester.runFor(2);
  EXPECT_DOUBLE_EQ(playback->currentTime(), pausedAt);
  EXPECT_EQ(shown.size(), shownBefore);

  playback->play();
  tester.runFor(0.5);
  // Playback resumes from the held position, so half a second of clock adds about 0.5 s.
  EXPECT_NEAR(playback->currentTime(), pausedAt + 0.5, 0.05);
  ASSERT_TRUE(playUntil(
      tester, [&] { return hasEvent("ended"); }, 5));
}

TEST_F(VideoPlaybackTest, AnUnreadableSourceFailsOnceAndNeverPlays) {
  // For a missing file, play must report "failed" exactly once, with no "ready" and no frames.
  auto playback = makePlayback((temp / "missing.mp4").string());
  playback->play();
  ASSERT_TRUE(playUntil(
      tester, [&] { return !events.empty(); }, 5));
  tester.runFor(1);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(playback->isPlaying());
}

}  // namespace
}  // namespace kit::media
