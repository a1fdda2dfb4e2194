#pragma once

#include <filesystem>
#include <optional>

namespace kit {
class RunLoop;
}

namespace services {

// The voice recorder of a desktop without a microphone: while the record button is held it
// measures the time, and at the end it writes a real sound file of that length (a soft tone,
// WAVE) that plays and reports its duration like a recording. Times come from the run loop's
// clock. Main thread only.
class AudioRecorder {
 public:
  explicit AudioRecorder(kit::RunLoop& loop);

  // Starts a recording into `file`; a recording under way is dropped.
  void start(std::filesystem::path file);
  bool isRecording() const { return file_.has_value(); }
  // Ends the recording and writes its file: the length in seconds, or nothing when nothing was
  // recording or the file could not be written (then no file is left).
  std::optional<double> stop();
  // Ends the recording without a file.
  void cancel();

 private:
  kit::RunLoop& loop_;
  std::optional<std::filesystem::path> file_;
  double startedAt_ = 0;
};

}  // namespace services
