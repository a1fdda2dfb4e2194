#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace kit {
class Timer;
}

namespace services {

class SdlAudioOutput;

// Plays voice messages: through the desktop's audio device where there is one, and in every
// case reports the start at once and the end after the sound's length, so that the bubble's
// animation runs for as long as the sound. Callbacks run on the main run loop. One sound at a
// time. Main thread only.
class AudioPlayer {
 public:
  enum class Output { device, silent };

  explicit AudioPlayer(Output output = Output::device);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Plays a WAVE `file`, first stopping what plays; false (and no callback) when the file is
  // not a sound this player reads.
  bool play(const std::filesystem::path& file, std::function<void()> started, std::function<void()> finished);
  // Stops what plays; its `finished` runs.
  void stop();
  bool isPlaying() const { return timer_ != nullptr; }

 private:
  void finish();

  const Output output_;
  std::unique_ptr<SdlAudioOutput> sound_;
  std::shared_ptr<kit::Timer> timer_;
  std::function<void()> finished_;
};

}  // namespace services
