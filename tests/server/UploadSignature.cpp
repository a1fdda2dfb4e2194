/*
 * Computes the upload signature as an HMAC-SHA256 under the secret over four lines: the method,
 * the bucket path, the date and the body's SHA-256 in lowercase hex. The signature is returned in
 * lowercase hex too.
 */
#include "tests/server/UploadSignature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>

namespace {

std::string hex(const unsigned char* bytes, unsigned int length) {
  std::string text;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    // Each byte becomes two lowercase hex digits, and pair also holds the terminator that snprintf
    // writes.
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

}  // namespace

std::string uploadSignature(const std::string& secret, const std::string& bucket, const std::string& key,
                            const std::string& date, const std::string& body) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(body.data(), body.size(), digest, &length, EVP_sha256(), nullptr);
  const std::string text = "PUT\n/" + bucket + "/" + key + "\n" + date + "\n" + hex(digest, length);
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
  return hex(digest, length);
}
