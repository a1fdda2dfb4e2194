#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "kit/foundation/Result.h"

namespace services {

// Sound as 16-bit samples, channels interleaved, and its file form: a RIFF WAVE file of PCM,
// which the media kit, FFmpeg and every player read.
struct PcmAudio {
  int sampleRate = 16000;
  int channels = 1;
  std::vector<std::int16_t> samples;

  double durationSeconds() const;

  // A soft tone of `seconds`, faded in and out so that it starts and ends without a click.
  static PcmAudio softTone(double seconds, int sampleRate = 16000);
};

// Writes the file whole or not at all.
kit::Result<void> writeWav(const std::filesystem::path& file, const PcmAudio& audio);
// The sound of a 16-bit PCM WAVE file; nothing for any other file.
std::optional<PcmAudio> readWav(const std::filesystem::path& file);

}  // namespace services
