/*
 * Computes the three MD5 digests of the shared-salt scheme: ordinary request signatures,
 * self-signed request signatures and password hashes. Each one builds a text from a salt and some
 * fields, hashes it with kit::md5HexOfBytes and keeps a fixed slice of the hex. compareKeys gives
 * the key order for ordinary signing. isPasswordHash checks that a client-sent text has the
 * 20-character shape that a passwordHash slice has.
 */
#include "server/access/RequestSigner.h"

#include <algorithm>

#include "kit/foundation/Md5.h"

namespace school {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An all-zero run such as "000" becomes empty, so it compares equal to any other all-zero run.
std::string_view withoutLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

}  // namespace

RequestSigner::RequestSigner(std::string requestSalt, std::string accountSalt, std::string passwordSalt)
    : requestSalt_(std::move(requestSalt)),
      accountSalt_(std::move(accountSalt)),
      passwordSalt_(std::move(passwordSalt)) {}

// Walks both keys together. Where both hold a digit, the whole digit runs are compared as numbers:
// fewer significant digits is smaller, and equal lengths compare as text. For "a9" against "a10"
// the runs are "9" and "10", of lengths 1 and 2, so the result is -1. Any other characters compare
// as unsigned bytes.
int RequestSigner::compareKeys(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t iEnd = i;
      std::size_t jEnd = j;
      while (iEnd < a.size() && isDigit(a[iEnd])) ++iEnd;
      while (jEnd < b.size() && isDigit(b[jEnd])) ++jEnd;
      const auto x = withoutLeadingZeros(a.substr(i, iEnd - i));
      const auto y = withoutLeadingZeros(b.substr(j, jEnd - j));
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int order = x.compare(y); order != 0) return order < 0 ? -1 : 1;
      i = iEnd;
      j = jEnd;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  // One key ran out first; the one that ran out, a prefix of the other by value, sorts first.
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Equal by value ("a01" and "a1"): fall back to the plain text so the order stays total.
  const int plain = a.compare(b);
  return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}

std::string RequestSigner::ordinarySign(const FormFields& fields, std::string_view token,
                                        std::string_view deviceId) const {
  // Pointers into fields, so sorting moves no strings; "token" is left out because it is appended
  // near the end without a name.
  std::vector<const FormFields::value_type*> ordered;
  ordered.reserve(fields.size());
  for (const auto& field : fields) {
    if (field.first != "token") ordered.push_back(&field);
  }
  // Using compareKeys(x, y) > 0 as the less-than puts larger keys first, so "a10" comes before
  // "a9".
  std::sort(ordered.begin(), ordered.end(),
            [](const auto* x, const auto* y) { return compareKeys(x->first, y->first) > 0; });

  std::string text = "key=" + requestSalt_;
  for (const auto* field : ordered) {
    text.append("&").append(field->first).append("=").append(field->second);
  }
  text.append("&").append(token).append("&").append(deviceId);
  // 20 hex characters, starting at index 3 of the digest.
  return kit::md5HexOfBytes(text).substr(3, 20);
}

std::string RequestSigner::selfSign(const std::vector<std::pair<std::string, std::string>>& orderedFields) const {
  std::string text = "key=" + accountSalt_;
  for (const auto& [name, value] : orderedFields) text.append("&").append(name).append("=").append(value);
  const std::string a = kit::md5HexOfBytes(text);
  // The second digest hashes the first digest's hex with the account salt appended; the signature
  // is characters 3 to 12 of the first and 13 to 22 of the second.
  const std::string b = kit::md5HexOfBytes(a + accountSalt_);
  return a.substr(3, 10) + b.substr(13, 10);
}

std::string RequestSigner::passwordHash(std::string_view account, std::string_view password) const {
  std::string text(account);
  text.append(password).append(passwordSalt_);
  // Account, password and salt are joined with no separator, and characters 7 to 26 of the digest
  // are kept.
  return kit::md5HexOfBytes(text).substr(7, 20);
}

bool RequestSigner::isPasswordHash(std::string_view text) {
  return text.size() == 20 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace school
