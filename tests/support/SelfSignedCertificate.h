#pragma once

#include <filesystem>

namespace test_support {

// A fresh key and a self-signed certificate for 127.0.0.1, written as PEM files into a temporary
// folder that goes away with this object: a TLS peer nobody trusts.
class SelfSignedCertificate {
 public:
  SelfSignedCertificate();
  ~SelfSignedCertificate();
  SelfSignedCertificate(const SelfSignedCertificate&) = delete;
  SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

  std::filesystem::path certificateFile() const { return folder_ / "certificate.pem"; }
  std::filesystem::path keyFile() const { return folder_ / "key.pem"; }

 private:
  std::filesystem::path folder_;
};

}  // namespace test_support
