/*
 * Checks school::RequestSigner against TestSigner, a separate implementation used in the tests.
 * The first test fixes the key order used for signing: keys are sorted in descending order, with
 * runs of digits compared by their numeric value. The second gives both the same salts and inputs
 * and compares the ordinary sign, the self sign and the password hash.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "server/access/RequestSigner.h"
#include "tests/server/TestSigner.h"

namespace {

TEST(RequestSignerTest, KeysSortDescendingWithDigitRunsByValue) {
  // "a10" comes before "a9" because 10 > 9, although a plain string compare would put "a9" after
  // it in descending order.
  const std::vector<std::vector<std::string>> cases = {
      {"b", "a10", "a9"},
      {"token", "sign", "page", "id", "group_id"},
      {"x10", "x2y10", "x2y9", "x1"},
      {"b", "a", "Z", "A"},
  };
  for (const auto& expected : cases) {
    auto keys = expected;
    // Sorting from the reversed order keeps a comparator that leaves its input unchanged from
    // passing.
    std::reverse(keys.begin(), keys.end());
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return school::RequestSigner::compareKeys(a, b) > 0; });
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(TestSigner::signingOrder(expected), expected);
  }
}

TEST(RequestSignerTest, AgreesWithTheRulesAsWrittenOut) {
  const school::RequestSigner signer("request-salt", "account-salt", "pw-salt");
  const TestSigner oracle("request-salt", "account-salt", "pw-salt");
  const school::FormFields fields = {{"b", "2"}, {"a10", "x"}, {"a9", "你好"}, {"token", "ignored"}};
  const auto signedFields = oracle.signOrdinary({fields.begin(), fields.end()}, "tok", "DEVICE");
  EXPECT_EQ(signer.ordinarySign(fields, "tok", "DEVICE"), signedFields.at("sign"));
  // Empty fields with an empty token must still agree.
  EXPECT_EQ(signer.ordinarySign({}, "", "DEVICE"), oracle.signOrdinary({}, "", "DEVICE").at("sign"));

  const auto self = oracle.signSelf({{"tel", "13800000001"}});
  // The test reads the self sign as the last pair that signSelf returns.
  EXPECT_EQ(signer.selfSign({{"tel", "13800000001"}}), self.back().second);
  EXPECT_EQ(signer.passwordHash("13800000001", "123456"), oracle.passwordHash("13800000001", "123456"));
  EXPECT_TRUE(school::RequestSigner::isPasswordHash(signer.passwordHash("13800000001", "123456")));
}

}  // namespace
