/*
 * Plays one PcmAudio through SDL's audio device: play() starts the audio subsystem, opens a device
 * for the sound's rate and channel count, queues every sample at once and unpauses it. The
 * returned object owns the open device and the subsystem start, and its destructor ends both; each
 * failure path inside play() undoes what it had already started.
 */
#include "services/chatkit/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "services/chatkit/audio/PcmAudio.h"

namespace services {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::play(const PcmAudio& audio) {
  // Empty audio returns nothing before SDL is touched, so no subsystem start is left to undo.
  if (audio.samples.empty() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = audio.sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(audio.channels);
  // This is the device's buffer size in sample frames. The whole sound is still queued at once
  // below.
  wanted.samples = 1024;
  // The device converts whatever it needs: the samples go in as they are.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The queue takes bytes: one second of mono audio at 16000 Hz is 16000 samples, which is 32000
  // bytes.
  const auto bytes = static_cast<Uint32>(audio.samples.size() * sizeof(audio.samples[0]));
  if (SDL_QueueAudio(device, audio.samples.data(), bytes) != 0) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Devices open paused; unpausing starts playback of the queue.
  SDL_PauseAudioDevice(device, 0);
  // Key is private, so play() is the only place that can build the object.
  return std::make_unique<SdlAudioOutput>(Key{}, device);
}

SdlAudioOutput::SdlAudioOutput(Key, std::uint32_t device) : device_(device) {}

// Closing the device stops the sound even if it has not finished. Destroy the object only when
// playback should end.
SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace services
