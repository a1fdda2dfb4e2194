/*
 * Signs and checks the expiring links of private media keys. address turns a private key into
 * "p/<expiry>/<signature>/<key>" and leaves any other key as it stands. keyOf reverses this:
 * takePart splits off the expiry and the signature, the signature is recomputed over the key's
 * stem and the expiry text exactly as given, and the time is checked last. Both sides call the
 * same signature, so any change to its text or length makes every link already handed out fail.
 */
#include "server/media/MediaLinks.h"

#include <array>
#include <charconv>
#include <cmath>

#include "server/access/Crypto.h"
#include "server/media/MediaFolder.h"
#include "server/media/MediaKeyFolders.h"

namespace school {
namespace {

constexpr std::string_view kLinkFolder = "p/";
constexpr std::array<std::string_view, 3> kPrivateFolders = {media_folders::kGatePhotos, media_folders::kGrowRecords,
                                                             media_folders::kCourseAnswers};
constexpr double kDaySeconds = 24 * 3600;
constexpr std::size_t kSignatureDigits = 32;

// "grow-up/a/1.jpg" gives "grow-up/a/1". For "a.b/c" the dot (1) lies before the slash (3), so the
// dot belongs to a folder name and the whole key is kept.
std::string_view stemOf(std::string_view key) {
  const auto dot = key.rfind('.');
  const auto slash = key.rfind('/');
  return dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ? key : key.substr(0, dot);
}

// The next part of a link up to its "/", taken off the front.
std::string_view takePart(std::string_view& rest) {
  // When no "/" is left, rest is emptied too, so the key that remains is empty and fails
  // isPrivate.
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return {};
  }
  const auto part = rest.substr(0, slash);
  rest.remove_prefix(slash + 1);
  return part;
}

}  // namespace

bool MediaLinks::isPrivate(std::string_view key) {
  if (!MediaFolder::isValidKey(key)) return false;
  for (const std::string_view folder : kPrivateFolders) {
    // The folder must be followed by "/", so "grow-up" matches "grow-up/x" but not "grow-upx/x".
    if (key.size() > folder.size() && key.starts_with(folder) && key[folder.size()] == '/') return true;
  }
  return false;
}

std::string MediaLinks::signature(std::string_view key, std::string_view expiry) const {
  std::string text(stemOf(key));
  text.append("\n").append(expiry);
  return hmacSha256Hex(key_, text).substr(0, kSignatureDigits);
}

std::string MediaLinks::address(std::string_view key, double now) const {
  if (!isPrivate(key)) return std::string(key);
  // With now = 100000, floor(100000 / 86400) = 1, then 1 + 2 = 3, and 3 × 86400 = 259200. Every
  // link made at any time on that day gets the same expiry.
  const std::string expiry = std::to_string(static_cast<long long>((std::floor(now / kDaySeconds) + 2) * kDaySeconds));
  std::string link(kLinkFolder);
  link.append(expiry).append("/").append(signature(key, expiry)).append("/").append(key);
  return link;
}

std::optional<std::string> MediaLinks::keyOf(std::string_view path, double now) const {
  if (!path.starts_with(kLinkFolder)) {
    // A bare private key is refused, so private media are reached only through a signed link.
    if (isPrivate(path)) return std::nullopt;
    return std::string(path);
  }
  std::string_view rest = path.substr(kLinkFolder.size());
  const auto expiry = takePart(rest);
  const auto given = takePart(rest);
  // The rest after the second "/" is the whole key, slashes and all. A link that wraps a public
  // key, or whose expiry text was altered, fails here before the expiry is parsed.
  if (!isPrivate(rest) || !constantTimeEquals(given, signature(rest, expiry))) return std::nullopt;
  long long seconds = 0;
  const auto [stop, error] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), seconds);
  // Trailing characters after the number are refused, and the link stops working at the exact
  // expiry second.
  if (error != std::errc() || stop != expiry.data() + expiry.size() || now >= static_cast<double>(seconds)) {
    return std::nullopt;
  }
  return std::string(rest);
}

}  // namespace school
