#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The application's signing rules written out again from their description, independently of
// the service's own code, so that the tests check the service against the rules themselves.
class TestSigner {
 public:
  TestSigner(std::string requestSalt, std::string accountSalt, std::string passwordSalt);

  // Adds "sign" and "token" as the application's client does for ordinary requests.
  std::map<std::string, std::string> signOrdinary(std::map<std::string, std::string> fields, const std::string& token,
                                                  const std::string& deviceId) const;
  // Adds "sign" over the named fields in order, as the self-signed requests do.
  std::vector<std::pair<std::string, std::string>> signSelf(
      std::vector<std::pair<std::string, std::string>> orderedFields) const;
  std::string passwordHash(const std::string& account, const std::string& password) const;

  // Descending key order of ordinary signing ("b", "a10", "a9").
  static std::vector<std::string> signingOrder(std::vector<std::string> keys);

 private:
  std::string requestSalt_;
  std::string accountSalt_;
  std::string passwordSalt_;
};
