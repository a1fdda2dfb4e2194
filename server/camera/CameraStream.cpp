/*
 * Produces one viewer's multipart body one part per call. Each writeNext call first asks, at most
 * once a second by the steady clock, whether the viewer may still watch. It then draws the scene
 * at the time passed since construction and appends it as a JPEG part. It answers the steady-clock
 * time the next part is due, so pictures keep to the set rate; a refused check ends the body with
 * a JSON part instead.
 */
#include "server/camera/CameraStream.h"

namespace school {
namespace {

// How often a running stream asks again whether its viewer may still watch: by the time, not
// by the frames, which come slower on a loaded machine.
constexpr auto kAccessCheckInterval = std::chrono::seconds(1);

}  // namespace

CameraStream::CameraStream(Options options, std::string cameraName, AccessCheck stillAllowed,
                           std::function<double()> now)
    : options_(options),
      scene_(options.framePixels, std::move(cameraName)),
      stillAllowed_(std::move(stillAllowed)),
      now_(std::move(now)) {}

std::optional<CameraStream::Clock::time_point> CameraStream::writeNext(std::string& body) {
  // The first call always checks, because nextAccessCheck_ starts at started_.
  if (const auto checked = Clock::now(); checked >= nextAccessCheck_) {
    nextAccessCheck_ = checked + kAccessCheckInterval;
    if (const CloudCode access = stillAllowed_(); access != CloudCode::ok) {
      appendPart(body, "application/json", cloudAnswer(access).dump());
      return std::nullopt;
    }
  }
  const std::chrono::duration<double> elapsed = Clock::now() - started_;
  const kit::Data picture = scene_.frame(elapsed.count(), clockFormat_.stringFromDate(now_()));
  appendPart(body, "image/jpeg", std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()));
  // Frame n is due n / framesPerSecond after the start, whatever the delay in drawing. At 25 per
  // second, after the first picture frames_ is 1 and the next is due 40 ms in; after the 100th it
  // is 4 s in.
  return dueOf(++frames_);
}

void CameraStream::appendPart(std::string& body, const char* type, std::string_view bytes) {
  body.append("--").append(kBoundary).append("\r\nContent-Type: ").append(type);
  body.append("\r\nContent-Length: ").append(std::to_string(bytes.size())).append("\r\n\r\n");
  body.append(bytes).append("\r\n");
}

CameraStream::Clock::time_point CameraStream::dueOf(long long frame) const {
  return started_ + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(static_cast<double>(frame) / options_.framesPerSecond));
}

}  // namespace school
