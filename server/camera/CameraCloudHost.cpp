#include "server/camera/CameraCloudHost.h"

#include <chrono>
#include <utility>

#include "kit/foundation/Clock.h"
#include "server/access/BearerToken.h"
#include "server/camera/CameraCatalog.h"
#include "server/camera/CloudTokenBook.h"
#include "server/camera/ViewingTimes.h"
#include "server/http/ServiceRefusal.h"
#include "server/routing/FormFields.h"
#include "server/routing/HttpPattern.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

// The player ends a viewing itself once its watch time, counted from its first picture, is up:
// the cloud ends the stream a little later, for a player that does not.
constexpr double kWatchTimeGraceSeconds = 5;

HttpResponse cloudResponse(CloudCode code, kit::Value data = nullptr) {
  return HttpResponse::text(httpStatusOf(code), "application/json; charset=utf-8",
                            cloudAnswer(code, std::move(data)).dump());
}

// The value of a query field; empty when it is absent or the query is not form encoded.
std::string queryField(const HttpRequest& request, const std::string& name) {
  const auto fields = parseForm(request.query());
  return fields ? fieldOf(*fields, name) : std::string();
}

}  // namespace

CameraCloudHost::CameraCloudHost(Options options, const CameraCatalog& cameras, const CloudTokenBook& tokens,
                                 const kit::Clock& clock, const RequestLog& log)
    : options_(std::move(options)),
      cameras_(cameras),
      tokens_(tokens),
      clock_(clock),
      log_(log),
      streamShares_(options_.limits.streamsPerLogin, options_.limits.streamsPerClient, options_.limits.streams),
      router_(
          [](HttpRequest&, HttpResponder responder) { responder.answer(HttpResponse::text(404, "text/plain", "")); }) {
  // Each answer is logged once made; a stream's, when it begins.
  const auto logged = [this](auto route) {
    return [this, route](HttpRequest& request, HttpResponder responder) {
      const auto started = std::chrono::steady_clock::now();
      HttpResponse response = (this->*route)(request);
      log_.record(request.method, request.path(), response.status, started);
      responder.answer(std::move(response));
    };
  };
  router_.add("GET", literalPattern(options_.prefix + "/device/info"), logged(&CameraCloudHost::deviceInfo));
  router_.add("GET", literalPattern(options_.prefix + "/live"), logged(&CameraCloudHost::live));
}

CameraCloudHost::~CameraCloudHost() { stop(); }

std::optional<int> CameraCloudHost::start(int port) {
  if (server_) return std::nullopt;
  server_ = std::make_unique<HttpServer>(
      options_.limits.server,
      [this](HttpRequest& request, HttpResponder responder) { router_.dispatch(request, std::move(responder)); },
      serviceRefusal);
  const auto bound = server_->start(port);
  if (!bound) server_.reset();
  return bound;
}

void CameraCloudHost::stop() {
  // Running streams are cut off and give their places back.
  if (server_) server_->stop();
  server_.reset();
}

HttpResponse CameraCloudHost::deviceInfo(const HttpRequest& request) const {
  const auto grant = tokens_.find(bearerToken(request), clock_.now());
  const std::string serialNumber = queryField(request, "deviceSerial");
  const auto camera = cameras_.bySerialNumber(serialNumber);
  if (!grant) return cloudResponse(CloudCode::accessTokenInvalid);
  if (!camera || !grant->serialNumbers.contains(serialNumber)) return cloudResponse(CloudCode::cameraNotFound);
  return cloudResponse(CloudCode::ok, {{"deviceSerial", serialNumber}, {"status", camera->online ? 1 : 0}});
}

HttpResponse CameraCloudHost::live(const HttpRequest& request) {
  const double now = clock_.now();
  const std::string token = bearerToken(request);
  const auto grant = tokens_.find(token, now);
  const std::string cameraId = queryField(request, "cameraId");
  const auto camera = cameras_.byCloudCameraId(cameraId);
  if (!grant) return cloudResponse(CloudCode::accessTokenInvalid);
  if (!camera || grant->playableCloudCameraId != cameraId) return cloudResponse(CloudCode::cameraNotFound);
  if (!camera->online) return cloudResponse(CloudCode::cameraOffline);
  if (const CloudCode viewing = viewingCheck(token, *camera, now)(); viewing != CloudCode::ok)
    return cloudResponse(viewing);
  auto place = streamShares_.take(grant->accountId, request.client);
  if (!place) return cloudResponse(CloudCode::tooManyStreams);

  auto stream = std::make_shared<CameraStream>(options_.stream, camera->name, viewingCheck(token, *camera, now),
                                               [this] { return clock_.now(); });
  HttpResponse response;
  response.contentType = std::string("multipart/x-mixed-replace; boundary=") + CameraStream::kBoundary;
  response.headers.emplace_back("Cache-Control", "no-store");
  // The stream keeps its place until the server lets go of its body, once the stream has ended.
  response.paced = [stream, place = std::move(place)](std::string& part) { return stream->writeNext(part); };
  return response;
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
