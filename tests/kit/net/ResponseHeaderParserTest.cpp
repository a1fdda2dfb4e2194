/*
 * Checks that ResponseHeaderParser, fed one CRLF-ended line at a time, reports the status,
 * expected length and redirect flag of the last header block it closed. feed returns true for a
 * line that ends a block. The cases cover a sized body, chunked encoding overriding
 * Content-Length, no length, an unparseable length, an interim 100 block replaced by the final
 * one, and redirect detection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/net/internal/ResponseHeaderParser.h"

namespace kit {
namespace {

// One parameter set: the lines fed in order, and what the parser must report afterwards. An
// expectedLength of -1 means no usable length.
struct BlockCase {
  const char* name;
  std::vector<std::string> lines;
  int status;
  std::int64_t expectedLength;
  bool redirect;
};

class ResponseHeaderParserTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ResponseHeaderParserTest, ReadsTheLatestBlock) {
  ResponseHeaderParser parser;
  int blocksClosed = 0;
  // Counts the lines that closed a block. afterContinue closes two, every other case one.
  for (const std::string& line : GetParam().lines) blocksClosed += parser.feed(line) ? 1 : 0;

  EXPECT_GE(blocksClosed, 1);
  EXPECT_EQ(parser.statusCode(), GetParam().status);
  EXPECT_EQ(parser.expectedContentLength(), GetParam().expectedLength);
  EXPECT_EQ(parser.isRedirect(), GetParam().redirect);
}

// Names come from each case's name field. The 304 case carries a Location yet must not count as a
// redirect.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ResponseHeaderParserTest,
    ::testing::Values(
        BlockCase{"sized", {"HTTP/1.1 200 OK\r\n", "Content-Length: 42\r\n", "\r\n"}, 200, 42, false},
        BlockCase{"chunked",
                  {"HTTP/1.1 200 OK\r\n", "Transfer-Encoding: Chunked\r\n", "Content-Length: 42\r\n", "\r\n"},
                  200,
                  -1,
                  false},
        BlockCase{"unsized", {"HTTP/2 204\r\n", "\r\n"}, 204, -1, false},
        BlockCase{"malformedLength", {"HTTP/1.1 200 OK\r\n", "Content-Length: 4x\r\n", "\r\n"}, 200, -1, false},
        BlockCase{"afterContinue",
                  {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 201 Created\r\n", "Content-Length: 0\r\n", "\r\n"},
                  201,
                  0,
                  false},
        BlockCase{"redirect", {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "\r\n"}, 302, -1, true},
        BlockCase{"notModified", {"HTTP/1.1 304 Not Modified\r\n", "Location: /next\r\n", "\r\n"}, 304, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the first block closes, later lines are trailers and must stay out of headers(). Lookup
// ignores case, and the value loses its surrounding spaces.
TEST(ResponseHeaderParserFieldsTest, TrimsValuesAndIgnoresTrailers) {
  ResponseHeaderParser parser;
  for (const char* line : {"HTTP/1.1 200 OK\r\n", "X-Reply:   yes \r\n", "\r\n", "X-Trailer: late\r\n", "\r\n"}) {
    parser.feed(line);
  }

  EXPECT_EQ(parser.headers().value("x-reply"), "yes");
  EXPECT_FALSE(parser.headers().contains("X-Trailer"));
}

}  // namespace
}  // namespace kit
