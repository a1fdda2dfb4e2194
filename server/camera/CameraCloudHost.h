#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"
#include "server/camera/CameraStream.h"
#include "server/camera/CloudAnswer.h"
#include "server/camera/CloudLimits.h"
#include "server/camera/CloudStreamShares.h"
#include "server/http/HttpRouter.h"
#include "server/http/HttpServer.h"

namespace kit {
class Clock;
}

namespace school {

class CameraCatalog;
class CloudTokenBook;
class RequestLog;
struct LiveCamera;

// The camera cloud's stand-in, on a loopback port of its own. Every request carries
// "Authorization: Bearer <token>", a token the school API issued (CloudTokenBook):
//   GET <prefix>/device/info?deviceSerial=S  the camera's online state ("data": {"deviceSerial", "status"})
//   GET <prefix>/live?cameraId=C             the camera's live pictures as CameraStream writes them
// Refusals answer {"code", "msg"} with the cloud's numbers (CloudCode). A stream is a paced body:
// between its pictures it holds no thread, so running streams never keep a state query waiting;
// a login or a client address holds only its share of the streams.
class CameraCloudHost {
 public:
  struct Options {
    std::string prefix = "/cloud";
    CameraStream::Options stream;
    CloudLimits limits;
  };

  CameraCloudHost(Options options, const CameraCatalog& cameras, const CloudTokenBook& tokens, const kit::Clock& clock,
                  const RequestLog& log);
  ~CameraCloudHost();
  CameraCloudHost(const CameraCloudHost&) = delete;
  CameraCloudHost& operator=(const CameraCloudHost&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one) on threads of its own; answers the port.
  std::optional<int> start(int port);
  void stop();

 private:
  HttpResponse deviceInfo(const HttpRequest& request) const;
  HttpResponse live(const HttpRequest& request);
  // ok while the token holds, the camera's viewing period lasts and the watch time of a stream
  // that began at `startedAt` runs; else why not.
  CameraStream::AccessCheck viewingCheck(std::string token, const LiveCamera& camera, double startedAt) const;

  Options options_;
  const CameraCatalog& cameras_;
  const CloudTokenBook& tokens_;
  const kit::Clock& clock_;
  const RequestLog& log_;
  CloudStreamShares streamShares_;  // outlives the server's streams, which hold places in it
  HttpRouter router_;
  std::unique_ptr<HttpServer> server_;
};

}  // namespace school
