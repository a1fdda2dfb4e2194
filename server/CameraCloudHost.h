#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "kit/foundation/Value.h"
#include "server/CameraStream.h"
#include "server/CloudAnswer.h"

namespace kit {
class Clock;
}

namespace school {

class CameraCatalog;
class CloudTokenBook;
class RequestLog;

// The camera cloud's stand-in, on a loopback port of its own so that long streams never hold
// the API's workers. Every request carries "Authorization: Bearer <token>", a token the school
// API issued (CloudTokenBook):
//   GET <prefix>/device/info?deviceSerial=S  the camera's online state ("data": {"deviceSerial", "status"})
//   GET <prefix>/live?cameraId=C             the camera's live pictures as CameraStream writes them
// Refusals answer {"code", "msg"} with the cloud's numbers (CloudCode).
class CameraCloudHost {
 public:
  struct Options {
    std::string prefix = "/cloud";
    CameraStream::Options stream;
    std::size_t streamLimit = 8;  // viewers served at once; more wait for a free worker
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
  void deviceInfo(const httplib::Request& request, httplib::Response& response);
  void live(const httplib::Request& request, httplib::Response& response);
  void answer(httplib::Response& response, CloudCode code, kit::Value data = nullptr);

  Options options_;
  const CameraCatalog& cameras_;
  const CloudTokenBook& tokens_;
  const kit::Clock& clock_;
  const RequestLog& log_;
  httplib::Server server_;
  std::thread listener_;
  std::atomic<bool> listenerDone_{false};
  std::atomic<bool> stopping_{false};
};

}  // namespace school
