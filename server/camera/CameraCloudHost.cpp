#include "server/camera/CameraCloudHost.h"

#include <chrono>
#include <memory>
#include <utility>

#include "kit/foundation/Clock.h"
#include "server/access/BearerToken.h"
#include "server/camera/CameraCatalog.h"
#include "server/camera/CloudTokenBook.h"
#include "server/camera/ViewingTimes.h"
#include "server/http/ConnectionGate.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

// The gate gives up an idle worker connection after half a second: the workers wait a little longer.
constexpr time_t kKeepAliveIdleSeconds = 1;
// A stream whose viewer stops reading fills the gate's buffer and then its socket: it ends once
// it could write nothing for this long, and gives its worker back.
constexpr time_t kStalledStreamSeconds = 5;
// Stream workers beyond the streams allowed at once, which refuse the streams past the limit
// without waiting for one to end.
constexpr std::size_t kSpareStreamWorkers = 2;
// The cloud's requests are GETs.
constexpr std::uint64_t kBodyLimitBytes = 16 * 1024;
// The player ends a viewing itself once its watch time, counted from its first picture, is up:
// the cloud ends the stream a little later, for a player that does not.
constexpr double kWatchTimeGraceSeconds = 5;

void configureWorkers(WorkerServer& server, std::size_t threads) {
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_keep_alive_timeout(kKeepAliveIdleSeconds);
}

}  // namespace

CameraCloudHost::CameraCloudHost(Options options, const CameraCatalog& cameras, const CloudTokenBook& tokens,
                                 const kit::Clock& clock, const RequestLog& log)
    : options_(std::move(options)),
      cameras_(cameras),
      tokens_(tokens),
      clock_(clock),
      log_(log),
      streamShares_(options_.limits.streamsPerLogin, options_.limits.streamsPerClient, options_.limits.streams) {
  configureWorkers(requests_, options_.limits.requestWorkers);
  configureWorkers(streams_, options_.limits.streams + kSpareStreamWorkers);
  streams_.set_write_timeout(kStalledStreamSeconds);
  requests_.Get(options_.prefix + "/device/info", [this](const httplib::Request& request, httplib::Response& response) {
    deviceInfo(request, response);
  });
  streams_.Get(options_.prefix + "/live",
               [this](const httplib::Request& request, httplib::Response& response) { live(request, response); });
}

CameraCloudHost::~CameraCloudHost() { stop(); }

std::optional<int> CameraCloudHost::start(int port, const std::filesystem::path& socketFolder) {
  if (gate_) return std::nullopt;
  // The gate sends "GET <prefix>/live" where the relay's held polls would go: to workers of their own.
  ConnectionGate::Backends backends{socketFolder / "cloud.sock", socketFolder / "cloud-streams.sock",
                                    options_.prefix + "/live", std::string{}};
  backends.apiWorkers = options_.limits.requestWorkers;
  backends.pollWorkers = options_.limits.streams + kSpareStreamWorkers;
  if (!requests_.serve(backends.api) || !streams_.serve(backends.polls)) {
    stop();
    return std::nullopt;
  }
  gate_ = std::make_unique<ConnectionGate>(options_.limits.gate, kBodyLimitBytes, std::move(backends),
                                           ConnectionGate::Handler(), 1);
  const auto bound = gate_->start(port);
  if (!bound) stop();
  return bound;
}

void CameraCloudHost::stop() {
  stopping_ = true;  // running streams end within a frame, so the workers can be joined
  if (gate_) gate_->stop();
  streams_.shutDown();
  requests_.shutDown();
}

void CameraCloudHost::answer(httplib::Response& response, CloudCode code, kit::Value data) {
  response.status = httpStatusOf(code);
  response.set_content(cloudAnswer(code, std::move(data)).dump(), "application/json; charset=utf-8");
}

void CameraCloudHost::deviceInfo(const httplib::Request& request, httplib::Response& response) {
  const auto started = std::chrono::steady_clock::now();
  const auto grant = tokens_.find(bearerToken(request), clock_.now());
  const std::string serialNumber = request.get_param_value("deviceSerial");
  const auto camera = cameras_.bySerialNumber(serialNumber);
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
  const double now = clock_.now();
  const std::string token = bearerToken(request);
  const auto grant = tokens_.find(token, now);
  const std::string cameraId = request.get_param_value("cameraId");
  const auto camera = cameras_.byCloudCameraId(cameraId);
  if (!grant) {
    answer(response, CloudCode::accessTokenInvalid);
  } else if (!camera || grant->playableCloudCameraId != cameraId) {
    answer(response, CloudCode::cameraNotFound);
  } else if (!camera->online) {
    answer(response, CloudCode::cameraOffline);
  } else if (const CloudCode viewing = viewingCheck(token, *camera, now)(); viewing != CloudCode::ok) {
    answer(response, viewing);
  } else if (auto place =
                 streamShares_.take(grant->accountId, request.get_header_value(ConnectionGate::kClientHeader))) {
    auto stream = std::make_shared<CameraStream>(options_.stream, camera->name, viewingCheck(token, *camera, now),
                                                 stopping_, [this] { return clock_.now(); });
    response.set_header("Cache-Control", "no-store");
    // The stream keeps its place until cpp-httplib lets go of it, once the stream has ended.
    response.set_chunked_content_provider(
        std::string("multipart/x-mixed-replace; boundary=") + CameraStream::kBoundary,
        [stream, place](std::size_t, httplib::DataSink& sink) { return stream->writeNext(sink); });
  } else {
    answer(response, CloudCode::tooManyStreams);
  }
  log_.record(request.method, request.path, response.status, started);
}

CameraStream::AccessCheck CameraCloudHost::viewingCheck(std::string token, const LiveCamera& camera,
                                                        double startedAt) const {
  // The token stays in the check only to ask again whether it still holds.
  return [this, token = std::move(token), periods = camera.times,
          watchEndsAt = startedAt + static_cast<double>(camera.watchSeconds) + kWatchTimeGraceSeconds] {
    const double now = clock_.now();
    if (!tokens_.find(token, now)) return CloudCode::accessTokenInvalid;
    if (!isWithinViewingTimes(periods, now)) return CloudCode::outsideViewingTimes;
    if (now >= watchEndsAt) return CloudCode::watchTimeUsedUp;
    return CloudCode::ok;
  };
}

}  // namespace school
