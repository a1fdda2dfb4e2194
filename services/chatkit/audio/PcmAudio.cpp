/*
 * Builds, writes and reads 16-bit PCM sound in WAVE files. softTone makes a faded sine tone,
 * writeWav lays out the 44-byte header followed by the samples, and readWav walks the chunks to
 * find a 16-bit PCM format chunk followed by a data chunk. The byte helpers encode and decode
 * little-endian integers and compare tags with bounds checks.
 */
#include "services/chatkit/audio/PcmAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/foundation/Files.h"

namespace services {
namespace {

constexpr double kToneHertz = 440;
constexpr double kToneAmplitude = 1200;  // about -29 dB below full scale: soft
constexpr double kFadeSeconds = 0.02;
constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kMostSamples = 100'000'000;  // refuses absurd headers before allocating

void put(kit::Data& data, std::string_view text) { data.insert(data.end(), text.begin(), text.end()); }

void putLittleEndian(kit::Data& data, std::uint32_t value, int bytes) {
  // Least significant byte first: 0x1234 in two bytes writes 0x34 then 0x12.
  for (int i = 0; i < bytes; ++i) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t littleEndian(const kit::Data& data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  // The reverse of putLittleEndian: it starts from the last byte, so the first byte ends up
  // lowest. The caller must keep at + bytes within the data.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | data[at + static_cast<std::size_t>(i)];
  return value;
}

bool hasText(const kit::Data& data, std::size_t at, std::string_view text) {
  // The size check comes first, so memcmp never reads past the end.
  return data.size() >= at + text.size() && std::memcmp(data.data() + at, text.data(), text.size()) == 0;
}

}  // namespace

double PcmAudio::durationSeconds() const {
  if (sampleRate <= 0 || channels <= 0) return 0;
  // Samples are interleaved, so 88200 samples in 2 channels at 44100 Hz last 1 second; a zero rate
  // or channel count gives 0 instead of a division by zero.
  return static_cast<double>(samples.size()) / channels / sampleRate;
}

PcmAudio PcmAudio::softTone(double seconds, int sampleRate) {
  PcmAudio audio;
  audio.sampleRate = sampleRate;
  // Negative lengths become zero samples: 1.5 seconds at 16000 Hz gives 24000.
  const auto count = static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * sampleRate));
  audio.samples.resize(count);
  const double fadeSamples = kFadeSeconds * sampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    // Distance to the nearer end; count - 1 cannot wrap, because the loop body only runs when
    // count is at least 1.
    const double fromEdge = static_cast<double>(std::min(i, count - 1 - i));
    // Rises linearly over the fade, 882 samples at 44100 Hz, so the tone starts and stops without
    // a click.
    const double envelope = std::min(1.0, fromEdge / fadeSamples);
    const double phase = 2 * std::numbers::pi * kToneHertz * static_cast<double>(i) / sampleRate;
    audio.samples[i] = static_cast<std::int16_t>(std::lround(kToneAmplitude * envelope * std::sin(phase)));
  }
  return audio;
}

kit::Result<void> writeWav(const std::filesystem::path& file, const PcmAudio& audio) {
  const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * sizeof(std::int16_t));
  const auto blockAlign = static_cast<std::uint32_t>(audio.channels * 2);
  kit::Data data;
  data.reserve(kHeaderBytes + dataBytes);
  put(data, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 44-byte header less 8 is 36, plus
  // the samples.
  putLittleEndian(data, 36 + dataBytes, 4);
  put(data, "WAVEfmt ");
  putLittleEndian(data, 16, 4);  // the format chunk's size
  putLittleEndian(data, 1, 2);   // PCM
  putLittleEndian(data, static_cast<std::uint32_t>(audio.channels), 2);
  putLittleEndian(data, static_cast<std::uint32_t>(audio.sampleRate), 4);
  // Bytes per second: the rate times the bytes in one frame across all channels.
  putLittleEndian(data, static_cast<std::uint32_t>(audio.sampleRate) * blockAlign, 4);
  putLittleEndian(data, blockAlign, 2);
  putLittleEndian(data, 16, 2);  // bits per sample
  put(data, "data");
  putLittleEndian(data, dataBytes, 4);
  // The cast to uint16 keeps the two's-complement bits, so -1 is written as 0xFF 0xFF.
  for (const std::int16_t sample : audio.samples) putLittleEndian(data, static_cast<std::uint16_t>(sample), 2);
  return kit::writeFileAtomically(file, data);
}

std::optional<PcmAudio> readWav(const std::filesystem::path& file) {
  const auto data = kit::readFile(file);
  // Needs "RIFF" at byte 0 and "WAVE" at byte 8; the chunks start at 12.
  if (!data || !hasText(*data, 0, "RIFF") || !hasText(*data, 8, "WAVE")) return std::nullopt;
  PcmAudio audio;
  bool haveFormat = false;
  // Chunks follow one another, each "id, size, bytes", padded to an even length.
  for (std::size_t at = 12; at + 8 <= data->size();) {
    const std::uint32_t size = littleEndian(*data, at + 4, 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which cannot overflow since the loop keeps body within the data; a
    // chunk claiming more bytes than remain rejects the file.
    if (size > data->size() - body) return std::nullopt;
    if (hasText(*data, at, "fmt ") && size >= 16) {
      // Format code 1 at the body's start and 16 bits per sample at offset 14; anything else is
      // refused.
      const bool pcm16 = littleEndian(*data, body, 2) == 1 && littleEndian(*data, body + 14, 2) == 16;
      audio.channels = static_cast<int>(littleEndian(*data, body + 2, 2));
      audio.sampleRate = static_cast<int>(littleEndian(*data, body + 4, 4));
      // Channel counts of 1 to 8 and rates of 1000 to 192000 Hz are accepted.
      if (!pcm16 || audio.channels < 1 || audio.channels > 8 || audio.sampleRate < 1000 || audio.sampleRate > 192000) {
        return std::nullopt;
      }
      haveFormat = true;
    } else if (hasText(*data, at, "data") && haveFormat) {
      // An odd trailing byte is dropped; 1001 bytes give 500 samples.
      const std::size_t count = size / 2;
      if (count > kMostSamples) return std::nullopt;
      audio.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        audio.samples[i] = static_cast<std::int16_t>(littleEndian(*data, body + 2 * i, 2));
      }
      return audio;
    }
    // Odd sizes skip one pad byte: a 9-byte chunk at 12 moves the next chunk to 12 + 8 + 9 + 1 =
    // 30.
    at = body + size + (size % 2);
  }
  // Reached when the chunks run out before a data chunk follows a format chunk.
  return std::nullopt;
}

}  // namespace services
