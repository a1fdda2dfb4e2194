/*
 * Tests the Base64 helpers on the standard reference pairs, on round trips of every byte value at
 * lengths around the 3-byte group boundary, and on decoding that skips whitespace but returns
 * nullopt for a bad length, character or padding.
 */
#include "kit/foundation/Base64.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Base64Test, EncodesAndDecodesTheReferenceVectors) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64Encode(std::string_view(c.bytes)), c.text);
    EXPECT_EQ(base64Decode(c.text), dataFromString(c.bytes)) << c.text;
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  // Lengths 0 to 3 cover every padding case; 256 holds each byte value once and 257 adds one more.
  for (std::size_t length : {0u, 1u, 2u, 3u, 256u, 257u}) {
    Data bytes(length);
    // For i from 0 to 255 this counts down from 255 to 0.
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(255 - i % 256);
    EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << length;
  }
}

TEST(Base64Test, SkipsWhiteSpaceAndRejectsAnythingElse) {
  EXPECT_EQ(base64Decode("Zm9v\r\nYmFy\n"), dataFromString("foobar"));
  // In turn: too short, unpadded, padded short, a bad character, padding in the middle, too much
  // padding, leading padding, and data after padding.
  for (const char* bad : {"Z", "Zg", "Zg=", "Zm9v!", "Zg==Zg==", "Z===", "=Zg=", "Zm9vYg=a"}) {
    EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace kit
