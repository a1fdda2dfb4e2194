#include "tests/support/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ExtensionFree {
  void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("self-signed certificate: ") + what);
}

std::unique_ptr<FILE, FileClose> openForWriting(const std::filesystem::path& path) {
  std::unique_ptr<FILE, FileClose> file(std::fopen(path.c_str(), "w"));
  require(file != nullptr, "cannot write a PEM file");
  return file;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate()
    : folder_(std::filesystem::temp_directory_path() / ("pomaru-tls-" + std::to_string(std::random_device()()))) {
  std::filesystem::create_directories(folder_);

  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  require(key != nullptr, "key generation");
  std::unique_ptr<X509, CertificateFree> certificate(X509_new());
  require(certificate != nullptr, "certificate allocation");
  // The value 2 selects X.509 version 3, which the subjectAltName extension needs.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  // Valid from a minute ago for one hour, so a small clock difference does not make it not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, which makes the certificate self-signed.
  X509_set_issuer_name(certificate.get(), name);
  // The name matches, so only the missing trust can fail verification.
  std::unique_ptr<X509_EXTENSION, ExtensionFree> altName(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
  require(altName != nullptr && X509_add_ext(certificate.get(), altName.get(), -1) == 1, "subject name");
  require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signing");

  // Each FILE closes at the end of its full expression, so both files are complete before the
  // constructor returns. The key is written unencrypted.
  require(PEM_write_PrivateKey(openForWriting(keyFile()).get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "writing the key");
  require(PEM_write_X509(openForWriting(certificateFile()).get(), certificate.get()) == 1, "writing the certificate");
}

SelfSignedCertificate::~SelfSignedCertificate() {
  std::error_code ignored;
  // Errors are ignored so that the destructor does not throw.
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace test_support
