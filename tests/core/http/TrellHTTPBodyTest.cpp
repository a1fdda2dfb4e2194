#include <gtest/gtest.h>

#include <stdexcept>

#include "core/http/TrellHTTPBody.h"
#include "core/http/UrlParameterEncoding.h"
#include "core/text/DataBase64.h"
#include "core/text/ImageDataType.h"

namespace {

TEST(UrlParameterEncoding, EscapesAllButLettersDigitsDashUnderscoreAndDot) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"a b&c", "a%20b%26c"},
      {"Az09-_.", "Az09-_."},
      {"~*'()!", "%7E%2A%27%28%29%21"},
      {":/?#[]@$+,;=%", "%3A%2F%3F%23%5B%5D%40%24%2B%2C%3B%3D%25"},
      {"中", "%E4%B8%AD"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(encodedURLParameterString(c.text), c.escaped) << c.text;
}

TEST(TrellHTTPBody, FormBodyEscapesValuesAndKeepsKeysAndNumbers) {
  const auto body = TrellHTTPBody::make(TrellHTTPMethod::POST, {{"a b", "a b&c"}, {"n", 12}, {"f", 2.5}}, false, 0);
  EXPECT_EQ(kit::stringFromData(body.bytes), "a b=a%20b%26c&f=2.5&n=12");
  EXPECT_EQ(body.contentType, "application/x-www-form-urlencoded");
  EXPECT_TRUE(body.query.empty());
}

TEST(TrellHTTPBody, QueryForMethodsWithoutBodyAndJsonOnRequest) {
  const auto get = TrellHTTPBody::make(TrellHTTPMethod::GET, {{"q", "x y"}}, false, 0);
  EXPECT_EQ(get.query, "q=x%20y");
  EXPECT_TRUE(get.bytes.empty());
  EXPECT_TRUE(TrellHTTPBody::make(TrellHTTPMethod::DELETE, kit::Value::object(), false, 0).query.empty());

  const auto json = TrellHTTPBody::make(TrellHTTPMethod::PUT, kit::Value::array({1, "a"}), true, 0);
  EXPECT_EQ(kit::stringFromData(json.bytes), R"([1,"a"])");
  EXPECT_EQ(json.contentType, "application/json");
}

TEST(TrellHTTPBody, ParametersOfTheWrongShapeAreRefused) {
  const struct {
    TrellHTTPMethod method;
    kit::Value params;
    bool asJSON;
    const char* message;
  } cases[] = {
      {TrellHTTPMethod::GET, kit::Value::array({1}), false,
       "GET and DELETE parameters must be provided as NSDictionary."},
      {TrellHTTPMethod::POST, kit::Value::array({1}), false,
       "POST and PUT parameters must be provided as NSDictionary when sendParametersAsJSON is set to NO."},
      {TrellHTTPMethod::PUT, "text", true,
       "POST and PUT parameters must be provided as NSDictionary or NSArray when sendParametersAsJSON is set to YES."},
      {TrellHTTPMethod::POST,
       {{"nested", {{"a", 1}}}},
       false,
       "POST requests only accept NSString and NSNumber parameters."},
      {TrellHTTPMethod::GET,
       {{"none", nullptr}},
       false,
       "GET requests only accept NSString, NSNumber and NSData parameters."},
  };
  for (const auto& c : cases) {
    try {
      TrellHTTPBody::make(c.method, c.params, c.asJSON, 0);
      ADD_FAILURE() << "accepted " << c.params.dump();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(TrellHTTPBody, MultipartNamesDataPartsByCountTimeAndImageType) {
  const kit::Data jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  const kit::Data exifJpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00};
  const kit::Value params = {{"a_photo", kit::Value::binary(jpeg)},
                             {"b_other", kit::Value::binary(exifJpeg)},
                             {"c_text", "hi"},
                             {"d_number", 7}};
  const auto body = TrellHTTPBody::make(TrellHTTPMethod::POST, params, false, 100000000.7);
  EXPECT_EQ(body.contentType, "multipart/form-data; boundary=TrellHTTPRequestBoundary");
  const std::string expected =
      "--TrellHTTPRequestBoundary\r\n"
      "Content-Disposition: attachment; name=\"a_photo\"; filename=\"userfile05f5e100.jpg\"\r\n"
      "Content-Type: image/jpg\r\n\r\n" +
      kit::stringFromData(jpeg) +
      "\r\n"
      "--TrellHTTPRequestBoundary\r\n"
      "Content-Disposition: attachment; name=\"b_other\"; filename=\"userfile15f5e100\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      kit::stringFromData(exifJpeg) +
      "\r\n"
      "--TrellHTTPRequestBoundary\r\n"
      "Content-Disposition: form-data; name=\"c_text\"\r\n\r\nhi\r\n"
      "--TrellHTTPRequestBoundary\r\n"
      "Content-Disposition: form-data; name=\"d_number\"\r\n\r\n7\r\n"
      "--TrellHTTPRequestBoundary--\r\n";
  EXPECT_EQ(kit::stringFromData(body.bytes), expected);
}

TEST(ImageDataType, KnownByTheFirstBytes) {
  const struct {
    kit::Data bytes;
    std::optional<std::string> type;
  } cases[] = {
      {{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "jpg"},
      {{0xFF, 0xD8, 0xFF, 0xE0}, std::nullopt},  // too short
      {{0xFF, 0xD8, 0xFF, 0xE1, 0x00}, std::nullopt},
      {{0x89, 0x50, 0x4E, 0x47, 0x0D}, "png"},
      {{0x89, 0x50, 0x4E, 0x47}, std::nullopt},
      {{0x47, 0x49, 0x46, 0x38}, "gif"},
      {{0x47, 0x49, 0x46}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(getImageType(c.bytes), c.type) << c.bytes.size() << " bytes";
}

TEST(DataBase64, BreaksLinesOnRequest) {
  const kit::Data data = kit::dataFromString("user:password");
  EXPECT_EQ(base64EncodingWithLineLength(data, 0), "dXNlcjpwYXNzd29yZA==");
  EXPECT_EQ(base64EncodingWithLineLength(data, 8), "dXNlcjpw\nYXNzd29y\nZA==");
}

}  // namespace
