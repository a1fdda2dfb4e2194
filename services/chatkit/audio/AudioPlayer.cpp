/*
 * Plays a WAVE file through the device output or silently, with a one-shot timer of the sound's
 * length marking the end in either case. play stops any earlier sound, posts started to the main
 * run loop and keeps finished until finish runs, from the timer or from stop.
 */
#include "services/chatkit/audio/AudioPlayer.h"

#include <utility>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "services/chatkit/audio/PcmAudio.h"
#include "services/chatkit/audio/SdlAudioOutput.h"

namespace services {

AudioPlayer::AudioPlayer(Output output) : output_(output) {}

AudioPlayer::~AudioPlayer() {
  if (timer_) timer_->invalidate();
}

bool AudioPlayer::play(const std::filesystem::path& file, std::function<void()> started,
                       std::function<void()> finished) {
  const auto audio = readWav(file);
  // A file that does not read returns before stop, so what already plays goes on.
  if (!audio) return false;
  // Ends the earlier sound first, so its finished callback is posted before the new one is stored.
  stop();
  if (output_ == Output::device) sound_ = SdlAudioOutput::play(*audio);
  finished_ = std::move(finished);
  // The timer is the end for the device too: the animation and the sound share one length.
  timer_ = kit::Timer::scheduled(audio->durationSeconds(), false, [this](kit::Timer&) { finish(); });
  if (started) kit::RunLoop::main().post(std::move(started));
  return true;
}

void AudioPlayer::stop() {
  if (isPlaying()) finish();
}

void AudioPlayer::finish() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  sound_.reset();
  // Exchanged out first, so a second finish cannot post the same callback twice.
  if (auto finished = std::exchange(finished_, nullptr)) kit::RunLoop::main().post(std::move(finished));
}

}  // namespace services
