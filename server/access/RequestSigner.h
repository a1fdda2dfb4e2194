#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/routing/FormFields.h"

namespace school {

// The application's three hash rules, computed with the salts both sides share.
class RequestSigner {
 public:
  RequestSigner(std::string requestSalt, std::string accountSalt, std::string passwordSalt);

  // Ordinary signing: every field but "token" in descending key order (digit runs compared by
  // value), after "key=" and the request salt, then the token and the device id.
  std::string ordinarySign(const FormFields& fields, std::string_view token, std::string_view deviceId) const;

  // Self-signed requests: the named fields in the given order after "key=" and the account salt.
  std::string selfSign(const std::vector<std::pair<std::string, std::string>>& orderedFields) const;

  // The 20-character password hash of an account (phone number) and a password.
  std::string passwordHash(std::string_view account, std::string_view password) const;

  // Whether a text has the shape of a password hash: 20 lower-case hexadecimal digits.
  static bool isPasswordHash(std::string_view text);

  // Key order of ordinary signing: negative when a sorts before b in ascending order.
  static int compareKeys(std::string_view a, std::string_view b);

 private:
  std::string requestSalt_;
  std::string accountSalt_;
  std::string passwordSalt_;
};

}  // namespace school
