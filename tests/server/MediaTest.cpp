#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <ctime>

#include "kit/gfx/Image.h"
#include "tests/server/ServiceFixture.h"

namespace {

std::string hex(const unsigned char* bytes, unsigned int length) {
  std::string text;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

// The upload signature as the object store's documentation states it.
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

class MediaTest : public ServiceFixture {
 protected:
  struct Upload {
    std::string keyId;
    std::string secret;
    std::string bucket;
    double skewSeconds = 0;
    std::string signedBody;  // when it differs from the body sent
  };

  Upload validUpload() const { return {settings().accessKeyId, settings().accessKeySecret, settings().bucket, 0, ""}; }

  int put(const std::string& key, const std::string& body, const Upload& upload) {
    const std::string date = std::to_string(static_cast<long long>(clock().now() + upload.skewSeconds));
    const std::string signature =
        uploadSignature(upload.secret, upload.bucket, key, date, upload.signedBody.empty() ? body : upload.signedBody);
    const httplib::Headers headers = {{"x-pomaru-date", date},
                                      {"Authorization", "POMARU " + upload.keyId + ":" + signature}};
    const auto result = client().Put(settings().objectStorePrefix + "/" + upload.bucket + "/" + key, headers, body,
                                     "application/octet-stream");
    return result ? result->status : 0;
  }

  httplib::Result get(const std::string& path) { return client().Get(settings().imagePrefix + path); }
};

TEST_F(MediaTest, AStoredObjectIsServedByTheImageHost) {
  const std::string key = "grow-up/2024-05-01/1714550000i0.mp4";
  const std::string body(300 * 1024, 'v');
  ASSERT_EQ(put(key, body, validUpload()), 200);
  const auto served = get(key);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->get_header_value("Content-Type"), "video/mp4");
  EXPECT_EQ(served->body, body);
  // A second PUT replaces the object.
  ASSERT_EQ(put(key, "new", validUpload()), 200);
  EXPECT_EQ(get(key)->body, "new");
}

TEST_F(MediaTest, UploadsWithoutTheAccessKeyAreRefused) {
  struct Case {
    std::string name;
    std::string key;
    Upload upload;
    int status;
  };
  const Upload valid = validUpload();
  auto changed = [&](auto change) {
    Upload upload = valid;
    change(upload);
    return upload;
  };
  const std::vector<Case> cases = {
      {"wrong secret", "kid/a.jpg", changed([](Upload& u) { u.secret = "not the secret"; }), 403},
      {"unknown key id", "kid/a.jpg", changed([](Upload& u) { u.keyId = "SOMEONEELSE00000"; }), 403},
      {"other bytes", "kid/a.jpg", changed([](Upload& u) { u.signedBody = "what was signed"; }), 403},
      {"old date", "kid/a.jpg", changed([](Upload& u) { u.skewSeconds = -3600; }), 403},
      {"other bucket", "kid/a.jpg", changed([](Upload& u) { u.bucket = "other-bucket"; }), 404},
      {"key leaving the folder", "kid/../../escape.jpg", valid, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(put(c.key, "bytes", c.upload), c.status);
  }
  EXPECT_EQ(get("kid/a.jpg")->status, 404);
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "escape.jpg"));
}

TEST_F(MediaTest, UploadsAboveTheLimitAreRefused) {
  restart([](school::SchoolSettings& settings) { settings.uploadLimitBytes = 64 * 1024; });
  EXPECT_EQ(put("kid/big.jpg", std::string(64 * 1024 + 1, 'x'), validUpload()), 413);
  EXPECT_EQ(put("kid/fits.jpg", std::string(64 * 1024, 'x'), validUpload()), 200);
  EXPECT_EQ(get("kid/big.jpg")->status, 404);
}

TEST_F(MediaTest, ResizeSuffixesAnswerSmallerJpegsAndKeepThem) {
  struct Case {
    std::string suffix;
    int width;
    int height;
  };
  const std::vector<Case> cases = {
      {"@200h_200w_1e_2o", 267, 200},
      {"@300h_300w_1e_2o", 400, 300},
      {"@100w_2o", 100, 75},
  };
  const std::string photo = "seed/photo/p1.jpg";  // 800 x 600
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix);
    const auto served = get(photo + c.suffix);
    ASSERT_TRUE(served);
    ASSERT_EQ(served->status, 200);
    EXPECT_EQ(served->get_header_value("Content-Type"), "image/jpeg");
    const auto image = kit::Image::fromData(kit::Data(served->body.begin(), served->body.end()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), c.width);
    EXPECT_EQ(image->pixelHeight(), c.height);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "thumbnails" / c.suffix.substr(1) / photo));
  }
  // An avatar smaller than the box is not enlarged.
  const auto avatar = get("seed/avatar/u1.jpg@300h_300w_1e_2o");
  const auto image = kit::Image::fromData(kit::Data(avatar->body.begin(), avatar->body.end()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 200);
}

TEST_F(MediaTest, UnknownImagesAndStylesAreNotFound) {
  for (const std::string path :
       {"seed/photo/none.jpg", "seed/photo/p1.jpg@999w_2o", "seed/../school.sqlite", "seed/photo/none.jpg@100w_2o"}) {
    const auto served = get(path);
    ASSERT_TRUE(served) << path;
    EXPECT_EQ(served->status, 404) << path;
  }
}

}  // namespace
