/*
 * Asks the camera cloud over HTTP whether a camera is online, and hands out players that share
 * this client's endpoint object. Because players hold the same endpoint, a token set later through
 * setAccessToken is also seen by players already created. Each info question gets its own number,
 * and its exchange is kept in questions_ until the answer arrives. The callback then removes the
 * entry and reports one of three things: the transport error, the answer's parse error, or the
 * online flag.
 */
#include "services/cameracloud/NetworkCameraCloud.h"

#include <utility>

#include "kit/net/UrlConnection.h"
#include "services/cameracloud/CloudAnswerReader.h"
#include "services/cameracloud/CloudEndpoint.h"
#include "services/cameracloud/NetworkCameraPlayer.h"

namespace services {
namespace {

constexpr double kQuestionTimeoutSeconds = 15;

}  // namespace

NetworkCameraCloud::NetworkCameraCloud(std::string baseUrl) : endpoint_(std::make_shared<CloudEndpoint>()) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  endpoint_->baseUrl = std::move(baseUrl);
}

NetworkCameraCloud::~NetworkCameraCloud() = default;

std::string NetworkCameraCloud::version() const { return "network 1.0"; }

void NetworkCameraCloud::setAccessToken(const std::string& token) { endpoint_->accessToken = token; }

void NetworkCameraCloud::cameraInfo(const std::string& serialNumber, CameraInfoHandler handler) {
  // Numbers only grow, so two questions in flight never share a key in questions_.
  const std::uint64_t question = nextQuestion_++;
  auto request = endpoint_->request("/device/info", "deviceSerial", serialNumber, kQuestionTimeoutSeconds);
  // The client outlives its questions' answers in the application; the map entry keeps the
  // exchange alive, and a client that goes away first cancels them.
  questions_[question] = kit::UrlConnection::send(
      std::move(request), [this, question, serialNumber, handler = std::move(handler)](kit::UrlResult result) {
        // The extracted node handle holds the exchange until this callback returns, instead of the
        // exchange being destroyed while it is still running the callback.
        auto finished = questions_.extract(question);  // ends with this answer
        if (!handler) return;
        if (!result) {
          handler(kit::failure(std::move(result).error()));
          return;
        }
        const auto outcome = CloudAnswerReader::parse(kit::stringFromData(result->data));
        if (!outcome) {
          handler(kit::failure(outcome.error()));
          return;
        }
        // A status of 1 means online. A missing status reads as 0, which means offline.
        handler(CameraInfo{serialNumber, outcome->value("status", 0) == 1});
      });
}

std::shared_ptr<CameraCloudPlayer> NetworkCameraCloud::createPlayer(const std::string& cameraId) {
  return std::make_shared<NetworkCameraPlayer>(endpoint_, cameraId);
}

void NetworkCameraCloud::releasePlayer(const std::shared_ptr<CameraCloudPlayer>& player) {
  if (player) player->destroy();
}

}  // namespace services
