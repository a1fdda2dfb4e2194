#pragma once

#include <string>

#include "tests/server/ServiceFixture.h"

// The school service with a parent signed in, and a client of its object store and image host
// that signs uploads by the object store's documentation, independently of the service's code.
class UploadFixture : public ServiceFixture {
 public:
  struct Upload {
    std::string keyId;
    std::string secret;
    std::string bucket;
    double skewSeconds = 0;
    std::string signedBody;  // when it differs from the body sent
  };

 protected:
  void SetUp() override;

  // The upload right the service hands a login.
  Upload uploadRightOf(const Login& login);
  Upload validUpload() { return uploadRightOf(parent_); }
  // A key named as the application names a login's uploads.
  static std::string keyOf(const Login& login, const std::string& folder, const std::string& name);
  std::string ownKey(const std::string& folder, const std::string& name) const { return keyOf(parent_, folder, name); }

  // The head of a signed PUT of `body`, for a client that sends the body itself.
  static std::string signedPut(const std::string& path, const std::string& key, const std::string& body,
                               const Upload& upload, double now);
  std::string objectPath(const Upload& upload, const std::string& key) const;
  // The status the object store answers a signed PUT with; 0 when none came.
  int put(const std::string& key, const std::string& body, const Upload& upload);

  httplib::Result get(const std::string& path);
  std::string bytesOf(const std::string& key) const;

  // The service still answers "/Version" and a signed login after what a case did.
  void expectServiceStillAnswers();

  Login parent_;
};
