/*
 * Stands in for a microphone recorder: start records a file path and the time, and stop writes a
 * soft tone as long as the time elapsed and returns its length.
 */
#include "services/chatkit/audio/AudioRecorder.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/RunLoop.h"
#include "services/chatkit/audio/PcmAudio.h"

namespace services {

AudioRecorder::AudioRecorder(kit::RunLoop& loop) : loop_(loop) {}

void AudioRecorder::start(std::filesystem::path file) {
  file_ = std::move(file);
  startedAt_ = loop_.now();
}

std::optional<double> AudioRecorder::stop() {
  if (!file_) return std::nullopt;
  // The path is cleared before writing, so a failed write also ends the recording.
  const std::filesystem::path file = *std::exchange(file_, std::nullopt);
  // A clock that went backwards gives zero length rather than a negative one.
  const PcmAudio audio = PcmAudio::softTone(std::max(loop_.now() - startedAt_, 0.0));
  if (!writeWav(file, audio)) return std::nullopt;
  return audio.durationSeconds();
}

void AudioRecorder::cancel() { file_.reset(); }

}  // namespace services
