/*
 * Tests the two readers that turn camera-cloud traffic into values. MultipartReader takes a stream
 * split by a named boundary, in chunks of any size. It gives back each part with its Content-Type
 * and a body of exactly Content-Length bytes. On anything that is not a well-formed part it
 * reports the stream malformed and stays so. CloudAnswerReader parses a JSON answer by its code
 * field and either yields the data or turns the code into an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/net/UrlError.h"
#include "services/CameraCloudError.h"
#include "services/cameracloud/CloudAnswerReader.h"
#include "services/cameracloud/MultipartReader.h"

namespace services {
namespace {

// The body size limit given to every reader here; a part one byte longer must be refused.
constexpr std::size_t kLimit = 64;

// One part as the reader expects it: boundary line, Content-Type and Content-Length headers, blank
// line, body, then CRLF.
std::string part(const std::string& type, const std::string& body) {
  return "--frame\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body +
         "\r\n";
}

struct Seen {
  std::vector<std::string> types;
  std::vector<std::string> bodies;
};

// Feeds the stream in chunks of `step` bytes; what the reader made of it.
Seen feedInSteps(const std::string& stream, std::size_t step, bool& malformed) {
  MultipartReader reader("frame", kLimit);
  Seen seen;
  malformed = false;
  // The last chunk may be shorter than step, and substr clips it. The loop stops on the first
  // failed feed, and the parts read before it stay in seen.
  for (std::size_t at = 0; at < stream.size(); at += step) {
    const auto parts = reader.feed(kit::dataFromString(stream.substr(at, step)));
    if (!parts) {
      malformed = true;
      break;
    }
    for (const auto& p : *parts) {
      seen.types.push_back(p.contentType);
      seen.bodies.push_back(kit::stringFromData(p.body));
    }
  }
  return seen;
}

TEST(MultipartReaderTest, PartsComeWholeHoweverTheStreamIsCut) {
  // Bodies may hold anything, the delimiter and line ends included.
  const std::string stream = part("image/jpeg", std::string("\xff\xd8--frame\r\n\r\n\xff\xd9", 14)) + "\r\n" +
                             part("image/jpeg", "") + part("application/json", R"({"code":"110001"})");
  // Steps of 1 and 7 cut through headers, boundary and body at many points; a step of the full
  // size feeds it all at once. The extra CRLF between the first and second part must be accepted.
  for (const std::size_t step : {std::size_t{1}, std::size_t{7}, stream.size()}) {
    SCOPED_TRACE(step);
    bool malformed = false;
    const auto seen = feedInSteps(stream, step, malformed);
    EXPECT_FALSE(malformed);
    EXPECT_EQ(seen.types, (std::vector<std::string>{"image/jpeg", "image/jpeg", "application/json"}));
    ASSERT_EQ(seen.bodies.size(), 3u);
    // The 14-byte body holds the boundary text and line ends, yet comes back whole:
    // Content-Length, not a search for the boundary, must end it.
    EXPECT_EQ(seen.bodies[0].size(), 14u);
    EXPECT_EQ(seen.bodies[1], "");
  }
}

TEST(MultipartReaderTest, WhatIsNoPartSpoilsTheStream) {
  struct Case {
    std::string name;
    std::string stream;
  };
  // replace(2, 5, "other") overwrites "frame" right after the leading dashes, giving a boundary
  // the reader was not told of. The endless header must be refused once 5000 bytes have come with
  // no end to it.
  const std::vector<Case> cases = {
      {"no delimiter", "HTTP/1.1 200 OK\r\n\r\n"},
      {"another boundary", part("image/jpeg", "x").replace(2, 5, "other")},
      {"no length", "--frame\r\nContent-Type: image/jpeg\r\n\r\nabc\r\n"},
      {"length not a number", "--frame\r\nContent-Length: 12x\r\n\r\nabc\r\n"},
      {"part over the limit", part("image/jpeg", std::string(kLimit + 1, 'x'))},
      {"endless header", "--frame\r\n" + std::string(5000, 'h')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool malformed = false;
    // Each case is fed whole, so no part may come out before the fault is found.
    const auto seen = feedInSteps(c.stream, c.stream.size(), malformed);
    EXPECT_TRUE(malformed);
    EXPECT_TRUE(seen.types.empty());
  }
  MultipartReader reader("frame", kLimit);
  EXPECT_FALSE(reader.feed(kit::dataFromString("junk")));
  // Once malformed, the reader refuses even a well-formed part afterwards.
  EXPECT_FALSE(reader.feed(kit::dataFromString(part("image/jpeg", "x"))));  // for good
  EXPECT_TRUE(reader.isMalformed());
}

TEST(CloudAnswerReaderTest, AnswersBecomeDataOrTheCloudsNumberedErrors) {
  struct Case {
    std::string body;
    std::string domain;
    int code;
  };
  // The code may be a string or a number, and 200 either way is success. Any other number becomes
  // a camera-cloud error with that code. A missing or non-numeric code, or a body that is not
  // JSON, becomes a URL cannot-parse error.
  const std::vector<Case> cases = {
      {R"({"code":"200","data":{"status":1}})", "", 0},
      {R"({"code":200})", "", 0},
      {R"({"code":"110001","msg":"accessToken异常或过期"})", kCameraCloudErrorDomain, 110001},
      {R"({"code":"120002"})", kCameraCloudErrorDomain, 120002},
      {R"({"code":"120007"})", kCameraCloudErrorDomain, 120007},
      {R"({"code":"160000","msg":"busy"})", kCameraCloudErrorDomain, 160000},
      {R"({"msg":"no code"})", kit::kUrlErrorDomain, kit::UrlErrorCannotParseResponse},
      {R"({"code":"12x"})", kit::kUrlErrorDomain, kit::UrlErrorCannotParseResponse},
      {"<html>", kit::kUrlErrorDomain, kit::UrlErrorCannotParseResponse},
      {"", kit::kUrlErrorDomain, kit::UrlErrorCannotParseResponse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto outcome = CloudAnswerReader::parse(c.body);
    if (c.domain.empty()) {
      EXPECT_TRUE(outcome.ok());
      continue;
    }
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().domain, c.domain);
    EXPECT_EQ(outcome.error().code, c.code);
    EXPECT_FALSE(outcome.error().description.empty());
  }
  // On success parse yields the data object, so "status" reads 1 from inside it.
  EXPECT_EQ(CloudAnswerReader::parse(R"({"code":"200","data":{"status":1}})")->value("status", 0), 1);
  // 120007 comes out equal to the cameraOffline error that cameraCloudError builds.
  EXPECT_EQ(CloudAnswerReader::parse(R"({"code":"120007"})").error(),
            cameraCloudError(CameraCloudErrorCode::cameraOffline));
}

}  // namespace
}  // namespace services
