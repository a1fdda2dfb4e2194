/*
 * Compares md5Hex against known digests, including an empty input and multibyte UTF-8 text, and
 * confirms it hashes only up to the first NUL byte. Then compares sha256Hex, hmacSha256Hex and the
 * incremental Sha256 against known values.
 */
#include "kit/foundation/Digest.h"
#include "kit/foundation/Md5.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Md5Test, MatchesTheReferenceVectors) {
  const struct {
    std::string_view text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5Hex(c.text), c.digest) << c.text;
}

TEST(Md5Test, StopsAtTheFirstNul) {
  // Bytes after a NUL are ignored, so a leading NUL hashes the same as the empty text.
  EXPECT_EQ(md5Hex(std::string_view("abc\0def", 7)), md5Hex("abc"));
  EXPECT_EQ(md5Hex(std::string_view("\0abc", 4)), md5Hex(""));
}

}  // namespace
}  // namespace kit

// SHA-256 and HMAC-SHA256 vectors from FIPS 180-2 and RFC 4231 (test case 2).
TEST(DigestTest, MatchesPublishedVectors) {
  EXPECT_EQ(kit::sha256Hex(std::string_view("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(kit::sha256Hex(kit::Data{}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The key comes first and the message second.
  EXPECT_EQ(kit::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(DigestTest, ADigestTakenInPartsMatchesTheWholeOne) {
  kit::Sha256 parts;
  // An empty update adds nothing, so the parts give the same digest as the whole.
  for (const std::string_view part : {"a", "", "bc"}) parts.update(part);
  EXPECT_EQ(parts.finishHex(), kit::sha256Hex(std::string_view("abc")));
}
