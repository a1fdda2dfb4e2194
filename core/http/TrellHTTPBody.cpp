#include "core/http/TrellHTTPBody.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/http/UrlParameterEncoding.h"
#include "core/text/ImageDataType.h"
#include "core/text/ValueDescription.h"

namespace {

std::string withMethod(const char* format, TrellHTTPMethod method) {
  const char* name = methodName(method);
  std::string message = format;
  message.replace(message.find("%@"), 2, name ? name : "");
  return message;
}

void append(kit::Data& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

std::string hex(long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llx", value);
  return buffer;
}

}  // namespace

TrellHTTPBody TrellHTTPBody::make(TrellHTTPMethod method, const kit::Value& parameters, bool sendParametersAsJSON,
                                  double now) {
  TrellHTTPBody body;
  if (method != TrellHTTPMethod::POST && method != TrellHTTPMethod::PUT) {
    if (!parameters.is_object())
      throw std::invalid_argument("GET and DELETE parameters must be provided as NSDictionary.");
    if (!parameters.empty()) body.query = parameterStringForDictionary(parameters, method);
    return body;
  }
  if (sendParametersAsJSON) {
    if (!parameters.is_object() && !parameters.is_array())
      throw std::invalid_argument(
          "POST and PUT parameters must be provided as NSDictionary or NSArray when sendParametersAsJSON is set to "
          "YES.");
    body.bytes = kit::dataFromString(parameters.dump());
    body.contentType = "application/json";
    return body;
  }
  if (!parameters.is_object())
    throw std::invalid_argument(
        "POST and PUT parameters must be provided as NSDictionary when sendParametersAsJSON is set to NO.");
  bool hasData = false;
  for (const auto& value : parameters) {
    if (!ValueDescription::isScalar(value) && !value.is_binary())
      throw std::invalid_argument(withMethod("%@ requests only accept NSString and NSNumber parameters.", method));
    hasData = hasData || value.is_binary();
  }
  if (hasData) {
    body.bytes = multipartBody(parameters, now);
    body.contentType = std::string("multipart/form-data; boundary=") + kBoundary;
  } else {
    body.bytes = kit::dataFromString(parameterStringForDictionary(parameters, method));
    body.contentType = "application/x-www-form-urlencoded";
  }
  return body;
}

std::string TrellHTTPBody::parameterStringForDictionary(const kit::Value& dictionary, TrellHTTPMethod method) {
  std::string pairs;
  for (const auto& [key, value] : dictionary.items()) {
    if (!ValueDescription::isScalar(value))
      throw std::invalid_argument(
          withMethod("%@ requests only accept NSString, NSNumber and NSData parameters.", method));
    if (!pairs.empty()) pairs += '&';
    pairs += key;
    pairs += '=';
    pairs += value.is_string() ? encodedURLParameterString(value.get_ref<const std::string&>())
                               : ValueDescription::of(value);
  }
  return pairs;
}

kit::Data TrellHTTPBody::multipartBody(const kit::Value& dictionary, double now) {
  const std::string boundaryLine = std::string("--") + kBoundary + "\r\n";
  const std::string seconds = hex(static_cast<long long>(std::floor(now)));
  kit::Data bytes;
  int dataParts = 0;
  for (const auto& [key, value] : dictionary.items()) {
    append(bytes, boundaryLine);
    if (!value.is_binary()) {
      append(bytes, "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n");
      append(bytes, ValueDescription::of(value));
      append(bytes, "\r\n");
      continue;
    }
    const kit::Data& data = value.get_binary();
    const auto type = getImageType(data);
    std::string fileName = "userfile" + std::to_string(dataParts++) + seconds;
    if (type) fileName += "." + *type;
    append(bytes, "Content-Disposition: attachment; name=\"" + key + "\"; filename=\"" + fileName + "\"\r\n");
    append(bytes,
           type ? "Content-Type: image/" + *type + "\r\n\r\n" : "Content-Type: application/octet-stream\r\n\r\n");
    bytes.insert(bytes.end(), data.begin(), data.end());
    append(bytes, "\r\n");
  }
  append(bytes, std::string("--") + kBoundary + "--\r\n");
  return bytes;
}
