/*
 * Issues upload credentials whose id carries the account, the end time and the login's token hash,
 * and whose secret is an HMAC of that id under the service key. holderOf splits an id back into
 * its parts and recomputes the same secret, so nothing is stored between issuing and checking.
 */
#include "server/media/UploadCredentials.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "server/access/Crypto.h"

namespace school {
namespace {

constexpr char kPrefix = 'U';

// Reads the whole text as one number; empty text, a value out of range or any trailing character
// gives nothing.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number number{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

UploadCredentials::Credential UploadCredentials::issue(const Session& login, double now) const {
  // Takes the earlier of an hour from now and the login's end, floored. For example, now 1000.7
  // with a login ending at 2500.2 gives 2500.
  const auto expiration = static_cast<long long>(std::floor(std::min(now + kLifetimeSeconds, login.expiresAt)));
  std::string id = kPrefix + std::to_string(login.accountId) + "." + std::to_string(expiration) + "." + login.tokenHash;
  std::string secret = secretOf(id);
  return {std::move(id), std::move(secret), expiration};
}

std::optional<UploadCredentials::Holder> UploadCredentials::holderOf(std::string_view accessKeyId, double now) const {
  if (accessKeyId.empty() || accessKeyId.front() != kPrefix) return std::nullopt;
  const auto firstDot = accessKeyId.find('.');
  // With no first dot the search starts at npos and finds nothing, so the next check rejects the
  // id.
  const auto secondDot = accessKeyId.find('.', firstDot == std::string_view::npos ? firstDot : firstDot + 1);
  // An empty token hash after the second dot is refused.
  if (secondDot == std::string_view::npos || secondDot + 1 == accessKeyId.size()) return std::nullopt;
  const auto account = wholeNumber<RecordId>(accessKeyId.substr(1, firstDot - 1));
  const auto expiration = wholeNumber<long long>(accessKeyId.substr(firstDot + 1, secondDot - firstDot - 1));
  // Both numbers must parse in full, and the account must be positive.
  if (!account || *account <= 0 || !expiration) return std::nullopt;
  // The secret is recomputed from the id exactly as given, and the right counts as expired once
  // now reaches its end second.
  return Holder{*account, std::string(accessKeyId.substr(secondDot + 1)), secretOf(accessKeyId),
                now >= static_cast<double>(*expiration)};
}

std::string UploadCredentials::secretOf(std::string_view accessKeyId) const { return hmacSha256Hex(key_, accessKeyId); }

}  // namespace school
