/*
 * Loads or creates the per-folder service secret and derives purpose-specific keys from it with
 * hmacSha256Hex.
 */
#include "server/access/ServiceKey.h"

#include "kit/foundation/Files.h"
#include "server/SchoolError.h"
#include "server/access/Crypto.h"

namespace school {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr const char* kFileName = "service.key";

}  // namespace

kit::Result<ServiceKey> ServiceKey::openIn(const std::filesystem::path& dataFolder) {
  const auto file = dataFolder / kFileName;
  // A kept file is used only when it is exactly 64 characters; any other size, or an unreadable
  // file, is replaced by a new secret.
  if (const auto kept = kit::readFile(file); kept && kept->size() == 2 * kSecretBytes) {
    return ServiceKey(std::string(kept->begin(), kept->end()));
  }
  std::string secret = randomHex(kSecretBytes);
  // A write failure is returned instead of running on a secret that would not be there after a
  // restart.
  if (const auto written = kit::writeFileAtomically(file, secret); !written) {
    return kit::failure(fileError("write", file, written.error()));
  }
  return ServiceKey(std::move(secret));
}

std::string ServiceKey::derived(std::string_view purpose) const { return hmacSha256Hex(secret_, purpose); }

}  // namespace school
