#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/SchoolSettings.h"
#include "server/account/SmsSender.h"
#include "server/http/HttpRequest.h"
#include "server/http/HttpResponder.h"
#include "server/routing/RequestLog.h"

namespace kit {
class Clock;
}

namespace school {

class AccessGuard;
class ApiEndpoint;
class ApiRouter;
class HttpRouter;
class HttpServer;
class MediaFolder;
class MediaLinks;
class Relay;
class RequestSigner;
class SchoolDatabase;
class SchoolStore;
class SchoolSubsystems;
class SessionBook;
class UploadCredentials;

// The local school service: the API, the image host, the object store, the page host and the
// messaging relay on one HTTP server on a loopback port, serving a data folder ("school.sqlite", "relay.sqlite",
// "media/", "thumbnails/") that it seeds on first start.
class SchoolService {
 public:
  struct Options {
    SchoolSettings settings;
    std::filesystem::path dataFolder;
    std::filesystem::path seedFile = defaultSeedFile();
    std::shared_ptr<kit::Clock> clock;  // the system clock when not given
    RequestLog::Sink log;               // the process log when not given
    SmsSender sms;                      // the process log when not given
    bool demoMessages = false;          // a new data folder starts with the seed's system messages
  };

  // The demo data kept with the sources.
  static std::filesystem::path defaultSeedFile();

  // Opens (and on first start seeds) the data folder, or says why it cannot.
  static kit::Result<std::unique_ptr<SchoolService>> create(Options options);
  ~SchoolService();
  SchoolService(const SchoolService&) = delete;
  SchoolService& operator=(const SchoolService&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one), on threads of its own; answers the port. The camera cloud listens
  // on its settings' port, or on a free one too when `port` is 0.
  std::optional<int> start(int port);
  // The camera cloud's port once started; none without a cloud.
  std::optional<int> cameraCloudPort() const { return cameraCloudPort_; }
  void stop();
  // Waits until the demo photos and videos drawn after opening are written (a template of test data).
  void waitForDemoMedia() {
    if (demoVideos_.joinable()) demoVideos_.join();
  }

  // The messaging relay, for the service's own messages (Relay::sendSystemMessage); nullptr when
  // the settings have none.
  Relay* relay() const { return relay_.get(); }

 private:
  explicit SchoolService(Options options);
  kit::Result<void> openData();
  void installRoutes();
  // Every request's way in: its route, or the service's envelope when it has none or it fails.
  void answer(HttpRequest& request, HttpResponder responder) const;

  Options options_;
  RequestLog log_;
  // Declared before the books that keep their tables in it, so that it closes after them.
  std::unique_ptr<SchoolDatabase> database_;
  std::unique_ptr<SchoolStore> store_;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<MediaFolder> media_;
  // Signed with the service's own key: the logins' upload rights and the links of children's photos.
  std::unique_ptr<UploadCredentials> uploadCredentials_;
  std::unique_ptr<MediaLinks> mediaLinks_;
  std::unique_ptr<RequestSigner> signer_;
  std::unique_ptr<SessionBook> sessions_;
  std::unique_ptr<AccessGuard> guard_;
  std::unique_ptr<ApiRouter> router_;
  // Made before the data file opens, which their schema steps bring up to date.
  std::unique_ptr<SchoolSubsystems> subsystems_;
  std::optional<int> cameraCloudPort_;
  std::unique_ptr<ApiEndpoint> api_;
  std::unique_ptr<HttpRouter> http_;
  // After the routes and the books they answer from, so that it stops before they go.
  std::unique_ptr<HttpServer> server_;
  // Draws the demo gate photos and makes the demo videos the media folder lacks without holding up
  // the start; last, so it is stopped and joined before the folder goes.
  std::jthread demoVideos_;
};

}  // namespace school
