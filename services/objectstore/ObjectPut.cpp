/*
 * Builds the signed PUT for one object. The constructor takes the body's SHA-256 once; url escapes
 * bucket and key for the path; signedRequest sets the date header and signs the unescaped names,
 * the date and the digest with the credential's secret.
 */
#include "services/objectstore/ObjectPut.h"

#include "kit/foundation/Digest.h"

#include <string_view>
#include <utility>

namespace services {
namespace {

// Keys may hold any character a file name can; the path carries them escaped and the service
// signs them unescaped.
std::string escapedPath(std::string_view path) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(path.size());
  for (const unsigned char c : path) {
    // Unreserved characters and "/" pass as they are, so a key's folders stay path segments.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      escaped.push_back(static_cast<char>(c));
    } else {
      escaped.push_back('%');
      // Each other byte becomes two upper-case hex digits: a space (0x20) becomes "%20".
      escaped.push_back(digits[c >> 4]);
      escaped.push_back(digits[c & 0x0f]);
    }
  }
  return escaped;
}

}  // namespace

ObjectPut::ObjectPut(std::string bucket, std::string key, kit::Data body)
    : bucket_(std::move(bucket)), key_(std::move(key)), body_(std::move(body)), bodySha256Hex_(kit::sha256Hex(body_)) {}

std::string ObjectPut::url(const std::string& endpoint) const {
  std::string_view base = endpoint;
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base) + "/" + escapedPath(bucket_) + "/" + escapedPath(key_);
}

std::string ObjectPut::stringToSign(const std::string& date) const {
  return "PUT\n/" + bucket_ + "/" + key_ + "\n" + date + "\n" + bodySha256Hex_;
}

kit::UrlRequest ObjectPut::signedRequest(const std::string& endpoint, const ObjectStoreCredential& credential,
                                         long long date, double timeoutSeconds) const {
  // The same decimal text goes into the header and into the signed string, so the two agree.
  const std::string dateText = std::to_string(date);
  kit::UrlRequest request;
  request.url = url(endpoint);
  request.method = "PUT";
  request.body = body_;
  request.timeoutInterval = timeoutSeconds;
  request.headers.set("Content-Type", "application/octet-stream");
  request.headers.set("x-pomaru-date", dateText);
  request.headers.set("Authorization", "POMARU " + credential.accessKeyId + ":" +
                                           kit::hmacSha256Hex(credential.accessKeySecret, stringToSign(dateText)));
  return request;
}

}  // namespace services
