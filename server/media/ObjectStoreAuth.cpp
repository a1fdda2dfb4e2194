/*
 * Checks signed object-store uploads in two stages. claimOf reads the Authorization and date
 * headers, looks up the key id in UploadCredentials, checks expiry and clock skew, and carries the
 * holder's secret and the given signature in a Claim. signs later recomputes the HMAC over
 * stringToSign once the body's digest is known. Neither stage keeps state, so the Claim is the
 * only link between them.
 */
#include "server/media/ObjectStoreAuth.h"

#include <charconv>
#include <cmath>

#include "server/access/Crypto.h"
#include "server/media/UploadCredentials.h"

namespace school {
namespace {

constexpr std::string_view kScheme = "POMARU ";

struct Credential {
  std::string_view keyId;
  std::string_view signature;
};

bool parseCredential(std::string_view authorization, Credential& out) {
  if (authorization.substr(0, kScheme.size()) != kScheme) return false;
  const auto rest = authorization.substr(kScheme.size());
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  out = {rest.substr(0, colon), rest.substr(colon + 1)};
  // The key id runs up to the first ":" and the signature is everything after it. An empty id or
  // an empty signature counts as no credential.
  return !out.keyId.empty() && !out.signature.empty();
}

ObjectStoreAuth::Claim refused(ObjectStoreAuth::Verdict verdict) {
  ObjectStoreAuth::Claim claim;
  claim.verdict = verdict;
  return claim;
}

bool parseSeconds(std::string_view text, long long& seconds) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Empty text and text with trailing characters ("1700000000s") are refused.
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::string ObjectStoreAuth::stringToSign(std::string_view bucket, std::string_view key, std::string_view date,
                                          std::string_view bodySha256Hex) {
  std::string text = "PUT\n/";
  text.append(bucket).append("/").append(key).append("\n").append(date).append("\n").append(bodySha256Hex);
  return text;
}

ObjectStoreAuth::Claim ObjectStoreAuth::claimOf(std::string_view authorization, std::string_view date,
                                                double now) const {
  Credential credential;
  long long seconds = 0;
  // A malformed header and a malformed date both give missing, and both are checked before any
  // credential lookup.
  if (!parseCredential(authorization, credential) || !parseSeconds(date, seconds)) return refused(Verdict::missing);
  const auto holder = credentials_.holderOf(credential.keyId, now);
  if (!holder) return refused(Verdict::unknownKey);
  if (holder->expired) return refused(Verdict::expired);
  // With now = 1000, a date of 1900 (900 s off) passes, while 1901 is skewed. The check applies in
  // both directions.
  if (std::fabs(static_cast<double>(seconds) - now) > maxSkewSeconds) return refused(Verdict::skewed);
  return {Verdict::accepted, holder->account, holder->loginTokenHash, holder->secret,
          std::string(credential.signature)};
}

bool ObjectStoreAuth::signs(const Claim& claim, std::string_view bucket, std::string_view key, std::string_view date,
                            std::string_view bodySha256Hex) {
  // The verdict is checked first, so a refused claim, whose secret and signature are empty, never
  // signs anything.
  return claim.verdict == Verdict::accepted &&
         constantTimeEquals(hmacSha256Hex(claim.secret, stringToSign(bucket, key, date, bodySha256Hex)),
                            claim.signature);
}

}  // namespace school
