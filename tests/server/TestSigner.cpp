/*
 * Reproduces the client's request signatures; each one is a slice of an MD5 hex digest. Ordinary
 * requests sign their fields with the request salt, in a natural descending key order, followed by
 * the token and the device. Self-signed requests sign their fields with the account salt in the
 * order given, and append two digest slices. Passwords are hashed together with their account and
 * the password salt.
 */
#include "tests/server/TestSigner.h"

#include <algorithm>
#include <cctype>

#include "kit/foundation/Md5.h"

namespace {

// A key as a list of parts: runs of digits become numbers, other characters stay characters.
struct Part {
  bool isNumber = false;
  unsigned long long number = 0;
  char character = 0;
  // Two numbers compare by value, so "k2" sorts before "k10". Otherwise a number counts as the
  // character '0', so in "a10" against "ab", '0' comes before 'b'.
  auto operator<=>(const Part& other) const {
    if (isNumber && other.isNumber) return number <=> other.number;
    const int mine = isNumber ? '0' : static_cast<unsigned char>(character);
    const int theirs = other.isNumber ? '0' : static_cast<unsigned char>(other.character);
    return mine <=> theirs;
  }
  bool operator==(const Part& other) const { return (*this <=> other) == 0; }
};

std::vector<Part> partsOf(const std::string& key) {
  std::vector<Part> parts;
  for (std::size_t i = 0; i < key.size();) {
    if (std::isdigit(static_cast<unsigned char>(key[i]))) {
      std::size_t end = i;
      while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end]))) ++end;
      // A run of digits too long for unsigned long long makes stoull throw std::out_of_range.
      parts.push_back({true, std::stoull(key.substr(i, end - i)), 0});
      i = end;
    } else {
      parts.push_back({false, 0, key[i++]});
    }
  }
  return parts;
}

}  // namespace

TestSigner::TestSigner(std::string requestSalt, std::string accountSalt, std::string passwordSalt)
    : requestSalt_(std::move(requestSalt)),
      accountSalt_(std::move(accountSalt)),
      passwordSalt_(std::move(passwordSalt)) {}

std::vector<std::string> TestSigner::signingOrder(std::vector<std::string> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const std::string& a, const std::string& b) { return partsOf(a) > partsOf(b); });
  return keys;
}

std::map<std::string, std::string> TestSigner::signOrdinary(std::map<std::string, std::string> fields,
                                                            const std::string& token,
                                                            const std::string& deviceId) const {
  std::vector<std::string> keys;
  for (const auto& field : fields) {
    // The token is left out of the sorted fields. It is appended raw after them and then set in
    // the map.
    if (field.first != "token") keys.push_back(field.first);
  }
  std::string text = "key=" + requestSalt_;
  for (const auto& key : signingOrder(keys)) text += "&" + key + "=" + fields[key];
  text += "&" + token + "&" + deviceId;
  // The sign is 20 hex characters taken from offset 3.
  fields["sign"] = kit::md5Hex(text).substr(3, 20);
  fields["token"] = token;
  return fields;
}

std::vector<std::pair<std::string, std::string>> TestSigner::signSelf(
    std::vector<std::pair<std::string, std::string>> orderedFields) const {
  std::string text = "key=" + accountSalt_;
  for (const auto& [name, value] : orderedFields) text += "&" + name + "=" + value;
  const std::string a = kit::md5Hex(text);
  const std::string b = kit::md5Hex(a + accountSalt_);
  // The sign is 10 characters of a from offset 3, then 10 characters of b from offset 13: 20
  // characters in all.
  orderedFields.emplace_back("sign", a.substr(3, 10) + b.substr(13, 10));
  return orderedFields;
}

std::string TestSigner::passwordHash(const std::string& account, const std::string& password) const {
  // The hash is the 20 hex characters from offset 7.
  return kit::md5Hex(account + password + passwordSalt_).substr(7, 20);
}
