#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

// The report of a live player's failure to "/live/errorcode": the code, what the log says after
// the failure, the camera, the user and the device. The log is read off the main run loop.
class LiveErrorReport {
 public:
  // The line the camera cloud's log writes at a player failure.
  static constexpr const char* logFileName = "MrNSLog.txt";
  static constexpr std::string_view failureMarker = "didFailWithError";
  static constexpr std::size_t maxDetailBytes = 4096;

  struct Camera {
    std::string id;
    std::string name;
    std::string ys_camera_id;
    std::string ys_serial_number;
  };

  // What the log holds after its last failure marker, at most maxDetailBytes and never a split
  // character; nothing when the log has no marker, so that no other log lines leave the device.
  static std::optional<std::string> logAfterLastFailure(std::string_view log);

  // The request's fields; the camera's only when one was chosen. The token goes with the signing.
  static kit::Value fields(const std::string& code, const std::string& description,
                           const std::optional<Camera>& camera);

  // Reads `logFile` on a worker, then posts the report from the main run loop.
  static void send(const std::string& code, const std::string& description, std::optional<Camera> camera,
                   std::filesystem::path logFile);

 private:
  LiveErrorReport() = delete;
};
