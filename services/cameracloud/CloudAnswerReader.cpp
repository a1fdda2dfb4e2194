/*
 * Turns a cloud answer into its data or an error. The code may be a JSON number or a numeric
 * string. A code of 200 yields "data", and known codes become their cloud errors. Any other code
 * keeps its number and uses the answer's "msg", or a generic text when that is empty.
 */
#include "services/cameracloud/CloudAnswerReader.h"

#include <charconv>
#include <string>

#include "kit/net/UrlError.h"
#include "services/CameraCloudError.h"

namespace services {
namespace {

constexpr int kSuccess = 200;

// Accepts 200 or "200". A string with anything outside the digits, such as "200 OK" or " 200",
// counts as having no code.
std::optional<int> codeOf(const kit::Value& answer) {
  const auto found = answer.find("code");
  if (found == answer.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<int>();
  if (!found->is_string()) return std::nullopt;
  const auto& text = found->get_ref<const std::string&>();
  int code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return code;
}

kit::Error errorFor(int code, const kit::Value& answer) {
  for (const auto known : {CameraCloudErrorCode::accessTokenMissing, CameraCloudErrorCode::cameraNotFound,
                           CameraCloudErrorCode::cameraOffline}) {
    // Known numbers get CameraCloudError's own text, and the cloud's "msg" is ignored for them.
    if (code == static_cast<int>(known)) return cameraCloudError(known);
  }
  const std::string msg = answer.value("msg", "");
  return {kCameraCloudErrorDomain, code, msg.empty() ? "The camera cloud failed." : msg, {}};
}

}  // namespace

CloudAnswerReader::Outcome CloudAnswerReader::parse(std::string_view body) {
  return read(kit::Value::parse(body, nullptr, false));
}

CloudAnswerReader::Outcome CloudAnswerReader::read(const kit::Value& answer) {
  // An answer that is not an object, or has no readable code, is reported as a response that
  // cannot be parsed.
  const auto code = answer.is_object() ? codeOf(answer) : std::nullopt;
  if (!code) return kit::failure(kit::urlError(kit::UrlErrorCannotParseResponse));
  if (*code != kSuccess) return kit::failure(errorFor(*code, answer));
  // A successful answer without "data" yields an empty object rather than failing.
  return answer.value("data", kit::Value::object());
}

}  // namespace services
