#include "server/CameraCloudHost.h"

#include <chrono>
#include <memory>

#include "kit/foundation/Clock.h"
#include "server/CameraCatalog.h"
#include "server/CloudTokenBook.h"
#include "server/RequestLog.h"

namespace school {
namespace {

// Idle keep-alive connections are dropped after one second, so they hold a worker of the limited
// pool only briefly.
constexpr time_t kKeepAliveIdleSeconds = 1;

std::string bearerToken(const httplib::Request& request) {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string header = request.get_header_value("Authorization");
  // A header that is only "Bearer " or uses another scheme gives an empty token. The scheme match
  // is case-sensitive.
  if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) return {};
  return header.substr(kScheme.size());
}

}  // namespace

CameraCloudHost::CameraCloudHost(Options options, const CameraCatalog& cameras, const CloudTokenBook& tokens,
                                 const kit::Clock& clock, const RequestLog& log)
    : options_(std::move(options)), cameras_(cameras), tokens_(tokens), clock_(clock), log_(log) {
  // A live stream holds its worker for the whole stream, so streamLimit bounds how many
  // connections, streams included, are served at once.
  server_.new_task_queue = [limit = options_.streamLimit] { return new httplib::ThreadPool(limit); };
  server_.set_keep_alive_timeout(kKeepAliveIdleSeconds);
  server_.Get(options_.prefix + "/device/info",
              [this](const httplib::Request& request, httplib::Response& response) { deviceInfo(request, response); });
  server_.Get(options_.prefix + "/live",
              [this](const httplib::Request& request, httplib::Response& response) { live(request, response); });
}

CameraCloudHost::~CameraCloudHost() { stop(); }

std::optional<int> CameraCloudHost::start(int port) {
  // A second start while the listener thread is still joinable is refused.
  if (listener_.joinable()) return std::nullopt;
  // Port 0 lets the system pick a free port, which is returned. A failed bind gives -1, and start
  // reports failure.
  const int bound =
      port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) return std::nullopt;
  // This is reset before the thread starts, so the wait below sees only this run's value.
  listenerDone_ = false;
  listener_ = std::thread([this] {
    server_.listen_after_bind();
    listenerDone_ = true;
  });
  // cpp-httplib ignores stop() until its loop runs: wait for it so a stop right away is not lost.
  while (!server_.is_running() && !listenerDone_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // If the loop ended without ever running, start reports failure; the ended thread stays joinable
  // until stop.
  if (!server_.is_running()) return std::nullopt;
  return bound;
}

void CameraCloudHost::stop() {
  stopping_ = true;  // running streams end within a frame, so the workers can be joined
  server_.stop();
  // Joining waits for the listen loop to return after the server's stop.
  if (listener_.joinable()) listener_.join();
}

void CameraCloudHost::answer(httplib::Response& response, CloudCode code, kit::Value data) {
  // The HTTP status comes from the cloud code, and it is also the value both handlers log.
  response.status = httpStatusOf(code);
  response.set_content(cloudAnswer(code, std::move(data)).dump(), "application/json; charset=utf-8");
}

void CameraCloudHost::deviceInfo(const httplib::Request& request, httplib::Response& response) {
  const auto started = std::chrono::steady_clock::now();
  const auto grant = tokens_.find(bearerToken(request), clock_.now());
  const std::string serialNumber = request.get_param_value("deviceSerial");
  const auto camera = cameras_.bySerialNumber(serialNumber);
  // The token is checked first, so an invalid token answers accessTokenInvalid even for an unknown
  // camera. With a valid token, an unknown serial and one missing from the grant both answer
  // cameraNotFound.
  if (!grant) {
    answer(response, CloudCode::accessTokenInvalid);
  } else if (!camera || !grant->serialNumbers.contains(serialNumber)) {
    answer(response, CloudCode::cameraNotFound);
  } else {
    answer(response, CloudCode::ok, {{"deviceSerial", serialNumber}, {"status", camera->online ? 1 : 0}});
  }
  log_.record(request.method, request.path, response.status, started);
}

void CameraCloudHost::live(const httplib::Request& request, httplib::Response& response) {
  const auto started = std::chrono::steady_clock::now();
  const std::string token = bearerToken(request);
  const auto grant = tokens_.find(token, clock_.now());
  const std::string cameraId = request.get_param_value("cameraId");
  const auto camera = cameras_.byCloudCameraId(cameraId);
  if (!grant) {
    answer(response, CloudCode::accessTokenInvalid);
  } else if (!camera || grant->playableCloudCameraId != cameraId) {
    answer(response, CloudCode::cameraNotFound);
  } else if (!camera->online) {
    answer(response, CloudCode::cameraOffline);
  } else {
    // The token stays in the stream only to ask again whether it still holds.
    auto stillAllowed = [this, token] { return tokens_.find(token, clock_.now()).has_value(); };
    // Passing stopping_ lets stop end running streams. The clock function gives the stream the
    // same time source as the token checks.
    auto stream = std::make_shared<CameraStream>(options_.stream, camera->name, std::move(stillAllowed), stopping_,
                                                 [this] { return clock_.now(); });
    response.set_header("Cache-Control", "no-store");
    // The provider is called again for each frame, and the shared stream outlives this handler.
    // The return value of writeNext decides whether the response goes on.
    response.set_chunked_content_provider(
        std::string("multipart/x-mixed-replace; boundary=") + CameraStream::kBoundary,
        [stream](std::size_t, httplib::DataSink& sink) { return stream->writeNext(sink); });
  }
  // For a live stream, the frames are sent after this handler returns, so the logged time covers
  // only the setup.
  log_.record(request.method, request.path, response.status, started);
}

}  // namespace school
