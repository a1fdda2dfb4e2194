#pragma once

#include <string>

#include "kit/foundation/Data.h"
#include "kit/net/UrlRequest.h"
#include "services/ObjectStore.h"

namespace services {

// One object to put over HTTP: where it goes and its bytes, with the bytes' SHA-256 taken once,
// when it is made (off the main thread), for every signed try.
//
// A try is a PUT of the bytes to "<endpoint>/<bucket>/<key>" proving it holds a credential:
//   x-pomaru-date:  D, whole seconds since 1970
//   Authorization:  "POMARU " + access key id + ":" + lower-case hex of HMAC-SHA256(secret,
//                   "PUT\n/" + bucket + "/" + key + "\n" + D + "\n" + lower-case hex SHA-256(bytes))
// The date bounds how long a captured request could be replayed; the digest ties the signature to
// these bytes.
class ObjectPut {
 public:
  ObjectPut(std::string bucket, std::string key, kit::Data body);

  const std::string& bucket() const { return bucket_; }
  const std::string& key() const { return key_; }

  // Where the bytes go: the endpoint, the bucket and the key percent-escaped part by part.
  std::string url(const std::string& endpoint) const;
  // The try signed at `date` that must end within `timeoutSeconds`.
  kit::UrlRequest signedRequest(const std::string& endpoint, const ObjectStoreCredential& credential, long long date,
                                double timeoutSeconds) const;

 private:
  std::string stringToSign(const std::string& date) const;

  std::string bucket_;
  std::string key_;
  kit::Data body_;
  std::string bodySha256Hex_;
};

}  // namespace services
