/*
 * Tests the chat audio recorder and player against a manual clock, so recording length and
 * playback timing follow clock advances and not wall time. The recorder writes a mono WAV file
 * whose length is the clock time between start and stop, and it writes nothing when cancelled or
 * given an unusable path. The player reads such a file and reports start and end as callbacks on
 * the main run loop. A sound ends after its length, when a new sound starts, or on stop. Files
 * that are not sound are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "services/chatkit/audio/AudioPlayer.h"
#include "services/chatkit/audio/AudioRecorder.h"
#include "services/chatkit/audio/PcmAudio.h"
#include "tests/support/TempFolder.h"

namespace services::test {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  // Each test starts on a cleared main loop driven by this clock; the destructor clears it again
  // so the clock does not carry into other tests.
  AudioTest() : clock_(std::make_shared<kit::ManualClock>()) {
    kit::RunLoop::main().reset();
    kit::RunLoop::main().setClock(clock_);
  }
  ~AudioTest() override { kit::RunLoop::main().reset(); }

  // Records for `seconds` of the clock into `name`; answers the length the recorder reported.
  std::optional<double> record(const std::string& name, double seconds) {
    AudioRecorder recorder(kit::RunLoop::main());
    // The recorder measures its length on the loop's clock, so advancing by seconds makes the
    // recording that long.
    recorder.start(folder_ / name);
    clock_->advance(seconds);
    return recorder.stop();
  }

  // Moves the clock, then runs whatever became due; this is how callbacks and timed ends are
  // delivered.
  void advance(double seconds) {
    clock_->advance(seconds);
    kit::RunLoop::main().runPending();
  }

  std::shared_ptr<kit::ManualClock> clock_;
  test_support::TempFolder folder_{"audio"};
};

TEST_F(AudioTest, ARecordingIsASoundFileOfTheHeldLength) {
  // Each length must come back within a millisecond, both as the recorder reports it and as read
  // from the file.
  for (const double held : {0.5, 3.2, 59.0}) {
    const auto length = record("voice.wav", held);
    ASSERT_TRUE(length) << held;
    EXPECT_NEAR(*length, held, 1e-3);
    const auto audio = readWav(folder_ / "voice.wav");
    ASSERT_TRUE(audio) << held;
    EXPECT_NEAR(audio->durationSeconds(), held, 1e-3);
    EXPECT_EQ(audio->channels, 1);
    EXPECT_NE(std::count(audio->samples.begin(), audio->samples.end(), 0), static_cast<long>(audio->samples.size()))
        << "a tone, not nothing";
  }
}

TEST_F(AudioTest, AStoppedOrCancelledRecorderWritesNothingMore) {
  AudioRecorder recorder(kit::RunLoop::main());
  // stop with nothing recording gives no length.
  EXPECT_FALSE(recorder.stop()) << "nothing recording";
  recorder.start(folder_ / "dropped.wav");
  recorder.cancel();
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_FALSE(recorder.stop());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "dropped.wav"));

  // A directory at the target path means the file cannot be written, and stop reports no
  // recording.
  std::filesystem::create_directories(folder_ / "blocked");
  recorder.start(folder_ / "blocked");  // a folder where the file should be
  EXPECT_FALSE(recorder.stop());
}

TEST_F(AudioTest, PlayingReportsTheStartAndTheEndAfterTheSoundsLength) {
  ASSERT_TRUE(record("voice.wav", 2));
  // Output::silent plays without a sound device and only keeps the timing.
  AudioPlayer player(AudioPlayer::Output::silent);
  std::vector<std::string> events;
  ASSERT_TRUE(player.play(
      folder_ / "voice.wav", [&] { events.push_back("started"); }, [&] { events.push_back("finished"); }));
  EXPECT_TRUE(events.empty()) << "callbacks run on the loop";
  // advance(0) runs the loop without moving time, which is enough to deliver the start.
  advance(0);
  EXPECT_EQ(events, std::vector<std::string>{"started"});
  // At 1.9 of the 2-second sound it still plays; at 2.1 the end has been reported.
  advance(1.9);
  EXPECT_TRUE(player.isPlaying());
  advance(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioTest, ANewSoundOrAStopEndsTheOneThatPlays) {
  ASSERT_TRUE(record("a.wav", 5));
  ASSERT_TRUE(record("b.wav", 1));
  AudioPlayer player(AudioPlayer::Output::silent);
  std::vector<std::string> events;
  // Makes a callback that logs the given label: events is captured by reference and the label by
  // value.
  const auto note = [&](const char* event) { return [&events, event] { events.push_back(event); }; };
  ASSERT_TRUE(player.play(folder_ / "a.wav", note("a started"), note("a finished")));
  advance(1);
  // Starting b while a plays ends a, so a's finish is logged before b's start.
  ASSERT_TRUE(player.play(folder_ / "b.wav", note("b started"), note("b finished")));
  advance(0);
  EXPECT_EQ(events, (std::vector<std::string>{"a started", "a finished", "b started"}));
  player.stop();
  advance(0);
  EXPECT_EQ(events.back(), "b finished");
  // Ten more seconds outlast both sounds, yet no second end comes for either.
  advance(10);
  EXPECT_EQ(events.size(), 4u) << "each end is reported once";
}

TEST_F(AudioTest, WhatIsNoSoundIsNotPlayed) {
  std::ofstream(folder_ / "text.wav") << "RIFF, but not a sound";
  AudioPlayer player(AudioPlayer::Output::silent);
  bool called = false;
  // Text behind a RIFF prefix and a missing file are both refused by play, and neither callback
  // runs.
  for (const char* name : {"text.wav", "missing.wav"}) {
    EXPECT_FALSE(player.play(
        folder_ / name, [&] { called = true; }, [&] { called = true; }))
        << name;
  }
  advance(1);
  EXPECT_FALSE(called);
}

TEST_F(AudioTest, TheDeviceOutputPlaysThroughSdlWhereThereIsADevice) {
  // SDL's dummy driver stands for a sound card: it takes the samples and drops them.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(record("voice.wav", 1));
  AudioPlayer player(AudioPlayer::Output::device);
  bool finished = false;
  // The start callback may be null.
  ASSERT_TRUE(player.play(folder_ / "voice.wav", nullptr, [&] { finished = true; }));
  // The 1.01 seconds let the one-second sound finish through the device output too.
  advance(1.01);
  EXPECT_TRUE(finished);
  // Unset so that later tests in the process use the usual driver.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace services::test
