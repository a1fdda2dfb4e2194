#pragma once

#include <string>
#include <string_view>

namespace school {

// How an upload to the object store proves it holds the access key.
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
  enum class Verdict { accepted, missing, unknownKey, skewed, badSignature };
  static constexpr double maxSkewSeconds = 15 * 60;

  ObjectStoreAuth(std::string accessKeyId, std::string accessKeySecret);

  static std::string stringToSign(std::string_view bucket, std::string_view key, std::string_view date,
                                  std::string_view bodySha256Hex);
  std::string signature(std::string_view bucket, std::string_view key, std::string_view date,
                        std::string_view body) const;

  // Checks the headers before the body is read: the key id and the date.
  Verdict checkHeaders(std::string_view authorization, std::string_view date, double now) const;
  // Checks the whole request once the body is read.
  Verdict check(std::string_view authorization, std::string_view date, std::string_view bucket, std::string_view key,
                std::string_view body, double now) const;

 private:
  std::string accessKeyId_;
  std::string accessKeySecret_;
};

}  // namespace school
