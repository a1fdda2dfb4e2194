#pragma once

#include <string>
#include <string_view>

#include "server/store/SchoolRecords.h"

namespace school {

class UploadCredentials;

// How an upload to the object store proves it holds an upload credential the service issued to a
// login (UploadCredentials).
//
// A PUT of the bytes B to "<endpoint>/<bucket>/<key>" carries two headers:
//
//   x-pomaru-date:  D, the client's time in whole seconds since 1970 (decimal)
//   Authorization:  "POMARU " + access_key_id + ":" + S
//
//   S = lower-case hex of HMAC-SHA256(access_key_secret,
//         "PUT\n/" + bucket + "/" + key + "\n" + D + "\n" + lower-case hex of SHA-256(B))
//
// The key is written as in the URL path, without its leading "/". D must lie within 15 minutes
// of the service's clock, so a captured request cannot be replayed later; the body's digest in
// the signed text keeps a signature from being reused for other bytes.
class ObjectStoreAuth {
 public:
  enum class Verdict { accepted, missing, unknownKey, expired, skewed, badSignature };
  static constexpr double maxSkewSeconds = 15 * 60;

  // What the headers claim, checked before the body is read: the credential and the date.
  struct Claim {
    Verdict verdict = Verdict::missing;
    RecordId account = 0;        // the credential's holder, once accepted
    std::string loginTokenHash;  // the login the credential was given to
    std::string secret;
    std::string signature;
  };

  explicit ObjectStoreAuth(const UploadCredentials& credentials) : credentials_(credentials) {}

  static std::string stringToSign(std::string_view bucket, std::string_view key, std::string_view date,
                                  std::string_view bodySha256Hex);

  Claim claimOf(std::string_view authorization, std::string_view date, double now) const;
  // Whether an accepted claim signs these bytes (by their digest) under this key.
  static bool signs(const Claim& claim, std::string_view bucket, std::string_view key, std::string_view date,
                    std::string_view bodySha256Hex);

 private:
  const UploadCredentials& credentials_;
};

}  // namespace school
