/*
 * Checks that a cloud token resolves to its grant only before its lifetime ends, only while the
 * grant's login session still passes the book's check, and only when presented exactly as issued.
 * The fixture builds the book with a 900-second lifetime and a check that reads the fixture's
 * sessionIsLive flag, so a test ends the session by clearing the flag. issue() stores one fixed
 * grant at kNow.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/camera/CloudTokenBook.h"

namespace school {
namespace {

constexpr double kLifetime = 900;
constexpr double kNow = 1'700'000'000;

class CloudTokenBookTest : public ::testing::Test {
 protected:
  // The check passes only for the hash "live-login" while sessionIsLive is true, and it ignores
  // its time argument.
  CloudTokenBook book{kLifetime, [this](const std::string& sessionTokenHash, double) {
                        return sessionTokenHash == "live-login" && sessionIsLive;
                      }};
  bool sessionIsLive = true;

  std::string issue() {
    CloudGrant grant;
    grant.accountId = 5;
    grant.sessionTokenHash = "live-login";
    grant.serialNumbers = {"D1"};
    grant.playableCloudCameraId = "camera-1";
    return book.issue(grant, kNow);
  }
};

TEST_F(CloudTokenBookTest, ATokenHoldsItsGrantUntilItExpires) {
  const std::string token = issue();
  const auto grant = book.find(token, kNow + kLifetime - 1);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->accountId, 5);
  EXPECT_EQ(grant->playableCloudCameraId, "camera-1");
  EXPECT_EQ(grant->expiresAt, kNow + kLifetime);
  EXPECT_FALSE(book.find(token, kNow + kLifetime));
  EXPECT_FALSE(book.find(token, kNow + 10 * kLifetime));
}

TEST_F(CloudTokenBookTest, ForgedAndLapsedTokensFindNothing) {
  const std::string token = issue();
  std::string altered = token;
  // Changing only the first character gives a token of the same length and alphabet that differs
  // in one place.
  altered.front() = altered.front() == 'a' ? 'b' : 'a';
  // The cases are empty, right length but all zeros, one character changed, one character added,
  // and one character dropped.
  for (const std::string& forged : {std::string(), std::string(32, '0'), altered, token + "0", token.substr(1)}) {
    SCOPED_TRACE(forged);
    EXPECT_FALSE(book.find(forged, kNow));
  }
  // With the flag cleared, the check fails, so an unexpired and unaltered token finds nothing.
  sessionIsLive = false;  // logged out
  EXPECT_FALSE(book.find(token, kNow));
}

TEST_F(CloudTokenBookTest, TokensAreRandomAndLongEnough) {
  std::set<std::string> tokens;
  // The set keeps 50 entries only if no two of the 50 issued tokens are equal.
  for (int i = 0; i < 50; ++i) tokens.insert(issue());
  EXPECT_EQ(tokens.size(), 50u);
  for (const auto& token : tokens) {
    EXPECT_EQ(token.size(), 32u);  // 128 bits in hexadecimal
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
}

}  // namespace
}  // namespace school
