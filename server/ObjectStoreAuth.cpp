/*
 * Checks uploads signed by the scheme the header describes. checkHeaders parses the Authorization
 * and date headers, compares the key id and bounds the clock skew, and needs no body. check
 * repeats those steps once the body is read, then recomputes the HMAC over the signed text and
 * compares it with the given signature. A request accepted by check has therefore passed
 * checkHeaders as well.
 */
#include "server/ObjectStoreAuth.h"

#include <charconv>
#include <cmath>

#include "server/Crypto.h"

namespace school {
namespace {

// The space is part of the prefix, and the prefix is compared case-sensitively.
constexpr std::string_view kScheme = "POMARU ";

struct Credential {
  std::string_view keyId;
  std::string_view signature;
};

// Splits at the first colon, so "POMARU abc:d:e" gives key id "abc" and signature "d:e"; "POMARU
// :x" fails on the empty key id.
bool parseCredential(std::string_view authorization, Credential& out) {
  if (authorization.substr(0, kScheme.size()) != kScheme) return false;
  const auto rest = authorization.substr(kScheme.size());
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  out = {rest.substr(0, colon), rest.substr(colon + 1)};
  return !out.keyId.empty() && !out.signature.empty();
}

bool parseSeconds(std::string_view text, long long& seconds) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Only whole decimal text is accepted: "17x" fails. A leading minus does parse, and such a date
  // is then left to the skew check.
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

ObjectStoreAuth::ObjectStoreAuth(std::string accessKeyId, std::string accessKeySecret)
    : accessKeyId_(std::move(accessKeyId)), accessKeySecret_(std::move(accessKeySecret)) {}

std::string ObjectStoreAuth::stringToSign(std::string_view bucket, std::string_view key, std::string_view date,
                                          std::string_view bodySha256Hex) {
  std::string text = "PUT\n/";
  // Bucket "b", key "k/p.jpg" and date "100" give "PUT\n/b/k/p.jpg\n100\n" followed by the body's
  // hex digest.
  text.append(bucket).append("/").append(key).append("\n").append(date).append("\n").append(bodySha256Hex);
  return text;
}

std::string ObjectStoreAuth::signature(std::string_view bucket, std::string_view key, std::string_view date,
                                       std::string_view body) const {
  return hmacSha256Hex(accessKeySecret_, stringToSign(bucket, key, date, sha256Hex(body)));
}

ObjectStoreAuth::Verdict ObjectStoreAuth::checkHeaders(std::string_view authorization, std::string_view date,
                                                       double now) const {
  Credential credential;
  long long seconds = 0;
  // An unparseable Authorization and an unparseable date both report missing.
  if (!parseCredential(authorization, credential) || !parseSeconds(date, seconds)) return Verdict::missing;
  if (!constantTimeEquals(credential.keyId, accessKeyId_)) return Verdict::unknownKey;
  // With now at 10000 and date 9000 the gap is 1000 seconds, above 900, so the request is skewed;
  // the bound holds both ways.
  if (std::fabs(static_cast<double>(seconds) - now) > maxSkewSeconds) return Verdict::skewed;
  return Verdict::accepted;
}

ObjectStoreAuth::Verdict ObjectStoreAuth::check(std::string_view authorization, std::string_view date,
                                                std::string_view bucket, std::string_view key, std::string_view body,
                                                double now) const {
  if (const auto verdict = checkHeaders(authorization, date, now); verdict != Verdict::accepted) return verdict;
  Credential credential;
  // The result is ignored because checkHeaders has just parsed the same header successfully.
  parseCredential(authorization, credential);
  // The comparison is byte for byte, so an upper-case hex signature fails.
  if (!constantTimeEquals(signature(bucket, key, date, body), credential.signature)) return Verdict::badSignature;
  return Verdict::accepted;
}

}  // namespace school
