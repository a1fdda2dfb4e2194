#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

// An audio file the input bar had recorded while its voice button was held.
struct VoiceRecording {
  std::string path;
  double seconds = 0;
};

// How the input bar records: the audio recorder behind it, or a stand-in in tests. A hook left
// empty does nothing (and a finish without one gives no recording).
struct ChatVoiceRecorder {
  std::function<void()> start;
  std::function<std::optional<VoiceRecording>()> finish;
  std::function<void()> cancel;
};

}  // namespace services
