/*
 * Builds and posts a player failure's report. `send` reads the whole log file on a global queue
 * and keeps only the text after the last failure marker, or the description when there is none. It
 * then returns to the main queue to build the fields and post them, with a result handler that
 * does nothing.
 */
#include "schoolday/live/LiveErrorReport.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "schoolday/live/LiveApi.h"

namespace {

// The length of the longest prefix of `text` within `limit` bytes that ends on a character.
std::size_t utf8PrefixLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t length = limit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as empty, which has no marker, so the description is sent
  // instead.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::string> LiveErrorReport::logAfterLastFailure(std::string_view log) {
  const auto marker = log.rfind(failureMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  const std::string_view after = log.substr(marker + failureMarker.size());
  // Starts right after the marker, the marker itself left out.
  return std::string(after.substr(0, utf8PrefixLength(after, maxDetailBytes)));
}

kit::Value LiveErrorReport::fields(const std::string& code, const std::string& description,
                                   const std::optional<Camera>& camera) {
  const AppContext& context = AppContext::current();
  kit::Value report = {
      {"error_code", code},
      {"error_des", description},
      {"account_id", UserData::getUserID()},
      {"catge", "0"},
      {"phone_device_no", FuncPublic::GetkeychainUUID()},
      // Without the shell's facts, the hardware identifier and "cannot be told".
      {"phone_model", context.deviceFacts ? context.deviceFacts->platform() : kit::Device::machine()},
      {"system_version", kit::Device::systemVersion()},
      {"app_version", kit::Bundle::shortVersion()},
      {"network_type", context.deviceFacts ? context.deviceFacts->networkType() : " "},
  };
  if (camera) {
    report["camera_id"] = camera->id;
    report["camera_name"] = camera->name;
    report["ys_camera_id"] = camera->ys_camera_id;
    report["ys_serial_number"] = camera->ys_serial_number;
  }
  return report;
}

void LiveErrorReport::send(const std::string& code, const std::string& description, std::optional<Camera> camera,
                           std::filesystem::path logFile) {
  // All arguments are captured by value, since `send` returns before the worker runs.
  kit::DispatchQueue::global()->async([code, description, camera = std::move(camera), logFile = std::move(logFile)] {
    std::string detail = logAfterLastFailure(readWhole(logFile)).value_or(description);
    kit::dispatchMain([code, detail = std::move(detail), camera] {
      // The empty handler drops the result, so a failed post is not retried.
      PmrRequest::postUrl(LiveApi::errorcode(fields(code, detail, camera)), nullptr, [](const TrellHTTPResult&) {});
    });
  });
}
