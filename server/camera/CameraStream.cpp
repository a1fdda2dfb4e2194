#include "server/camera/CameraStream.h"

#include <thread>

#include <httplib.h>

namespace school {
namespace {

// How often a running stream asks again whether its viewer may still watch: by the time, not
// by the frames, which come slower on a loaded machine.
constexpr auto kAccessCheckInterval = std::chrono::seconds(1);
// The longest a stream sleeps at once, so that a stopping service is not held up.
constexpr auto kLongestNap = std::chrono::milliseconds(50);

}  // namespace

CameraStream::CameraStream(Options options, std::string cameraName, AccessCheck stillAllowed,
                           const std::atomic<bool>& stopping, std::function<double()> now)
    : options_(options),
      scene_(options.framePixels, std::move(cameraName)),
      stillAllowed_(std::move(stillAllowed)),
      stopping_(stopping),
      now_(std::move(now)) {}

bool CameraStream::writeNext(httplib::DataSink& sink) {
  if (!waitForNextFrame()) return false;
  if (const auto checked = std::chrono::steady_clock::now(); checked >= nextAccessCheck_) {
    nextAccessCheck_ = checked + kAccessCheckInterval;
    if (const CloudCode access = stillAllowed_(); access != CloudCode::ok) {
      writePart(sink, "application/json", cloudAnswer(access).dump());
      sink.done();
      return true;
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
  const kit::Data picture = scene_.frame(elapsed.count(), clockFormat_.stringFromDate(now_()));
  ++frames_;
  return writePart(sink, "image/jpeg", std::string(picture.begin(), picture.end()));
}

bool CameraStream::writePart(httplib::DataSink& sink, const char* type, const std::string& bytes) {
  const std::string head = std::string("--") + kBoundary + "\r\nContent-Type: " + type +
                           "\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n\r\n";
  return sink.is_writable() && sink.write(head.data(), head.size()) && sink.write(bytes.data(), bytes.size()) &&
         sink.write("\r\n", 2);
}

bool CameraStream::waitForNextFrame() {
  const auto due =
      started_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(static_cast<double>(frames_) / options_.framesPerSecond));
  while (std::chrono::steady_clock::now() < due) {
    if (stopping_) return false;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(due - std::chrono::steady_clock::now(), kLongestNap));
  }
  return !stopping_;
}

}  // namespace school
