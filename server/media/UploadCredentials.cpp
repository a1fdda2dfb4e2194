#include "server/media/UploadCredentials.h"

#include <charconv>
#include <cmath>

#include "server/access/Crypto.h"

namespace school {
namespace {

constexpr char kPrefix = 'U';

template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number number{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

UploadCredentials::Credential UploadCredentials::issue(RecordId account, double now) const {
  const auto expiration = static_cast<long long>(std::floor(now + kLifetimeSeconds));
  std::string id = kPrefix + std::to_string(account) + "." + std::to_string(expiration);
  std::string secret = secretOf(id);
  return {std::move(id), std::move(secret), expiration};
}

std::optional<UploadCredentials::Holder> UploadCredentials::holderOf(std::string_view accessKeyId, double now) const {
  if (accessKeyId.empty() || accessKeyId.front() != kPrefix) return std::nullopt;
  const auto dot = accessKeyId.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto account = wholeNumber<RecordId>(accessKeyId.substr(1, dot - 1));
  const auto expiration = wholeNumber<long long>(accessKeyId.substr(dot + 1));
  if (!account || *account <= 0 || !expiration) return std::nullopt;
  return Holder{*account, secretOf(accessKeyId), now >= static_cast<double>(*expiration)};
}

std::string UploadCredentials::secretOf(std::string_view accessKeyId) const { return hmacSha256Hex(key_, accessKeyId); }

}  // namespace school
