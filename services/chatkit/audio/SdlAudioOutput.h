#pragma once

#include <cstdint>
#include <memory>

namespace services {

struct PcmAudio;

// One sound handed to the desktop's audio device through SDL: the device is open while this
// lives and plays the queued samples by itself. Made on the main thread.
class SdlAudioOutput {
  struct Key {};

 public:
  // Starts playing `audio`; nothing when there is no audio device (a server, a test).
  static std::unique_ptr<SdlAudioOutput> play(const PcmAudio& audio);

  SdlAudioOutput(Key, std::uint32_t device);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

 private:
  std::uint32_t device_;
};

}  // namespace services
