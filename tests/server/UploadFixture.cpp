/*
 * Sends object-store uploads signed by a separate reading of the store's rules. signedHeaders
 * turns an Upload right, a key and a body into a date header and an authorization header. put
 * sends those headers through the service's client, and signedPut writes them into a raw request
 * head. uploadRightOf asks the service's credential route for a login's key id and secret. SetUp
 * signs in the parent that validUpload, ownKey and expectServiceStillAnswers rely on.
 */
#include "tests/server/UploadFixture.h"

#include <fstream>
#include <iterator>

#include "server/media/UploadRoutes.h"
#include "tests/server/UploadSignature.h"

namespace {

struct SignedHeaders {
  std::string date;
  std::string authorization;
};

SignedHeaders signedHeaders(const std::string& key, const std::string& body, const UploadFixture::Upload& upload,
                            double now) {
  // The date is whole seconds after the skew, truncated by the cast: now 1714550000.7 with a skew
  // of -3600 gives "1714546400".
  const std::string date = std::to_string(static_cast<long long>(now + upload.skewSeconds));
  const std::string signature =
      uploadSignature(upload.secret, upload.bucket, key, date, upload.signedBody.empty() ? body : upload.signedBody);
  return {date, "POMARU " + upload.keyId + ":" + signature};
}

}  // namespace

void UploadFixture::SetUp() {
  ServiceFixture::SetUp();
  parent_ = login("13800000001");
}

UploadFixture::Upload UploadFixture::uploadRightOf(const Login& login) {
  const auto reply = postSigned(school::UploadRoutes::kCredentialPath, {}, login);
  EXPECT_EQ(reply.value("state", 0), 200) << reply.dump();
  const auto& data = reply["data"];
  return {data.value("access_key_id", ""), data.value("access_key_secret", ""), settings().bucket, 0, ""};
}

std::string UploadFixture::keyOf(const Login& login, const std::string& folder, const std::string& name) {
  // Folder "kid", user id "5" and name "a.jpg" give "kid/2024-05-01/1714550000-5-a.jpg".
  return folder + "/2024-05-01/1714550000-" + login.user.value("id", "") + "-" + name;
}

std::string UploadFixture::signedPut(const std::string& path, const std::string& key, const std::string& body,
                                     const Upload& upload, double now) {
  const auto headers = signedHeaders(key, body, upload, now);
  return "PUT " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nx-pomaru-date: " + headers.date +
         "\r\nAuthorization: " + headers.authorization +
         "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
}

std::string UploadFixture::objectPath(const Upload& upload, const std::string& key) const {
  return settings().objectStorePrefix + "/" + upload.bucket + "/" + key;
}

int UploadFixture::put(const std::string& key, const std::string& body, const Upload& upload) {
  const auto headers = signedHeaders(key, body, upload, clock().now());
  const auto result =
      client().Put(objectPath(upload, key), {{"x-pomaru-date", headers.date}, {"Authorization", headers.authorization}},
                   body, "application/octet-stream");
  return result ? result->status : 0;
}

httplib::Result UploadFixture::get(const std::string& path) { return client().Get(settings().imagePrefix + path); }

std::string UploadFixture::bytesOf(const std::string& key) const {
  std::ifstream file(dataFolder() / "media" / key, std::ios::binary);
  // A missing file leaves the stream failed and reads as an empty string.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void UploadFixture::expectServiceStillAnswers() {
  EXPECT_EQ(postSelfSigned("/Mobilev4/Version", {{"app_type", "ios"}}).value("state", 0), 200);
  // A signed login still answers, with the account as it was.
  kit::Value again = login("13800000001").user;
  kit::Value before = parent_.user;
  // Each login issues its own token, so tokens are dropped before comparing and everything else in
  // the user must match.
  again.erase("token");
  before.erase("token");
  EXPECT_EQ(again, before);
}
