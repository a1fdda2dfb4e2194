#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/foundation/Result.h"

namespace school {

// The service's own secret, made once per data folder and kept there ("service.key", mode 0600),
// so that what it signs stays valid across restarts. No copy of the application holds it: the
// upload credentials and media links it signs can only come from the service.
class ServiceKey {
 public:
  static kit::Result<ServiceKey> openIn(const std::filesystem::path& dataFolder);

  // A key of its own for one purpose, so that a value signed for one never passes for another.
  std::string derived(std::string_view purpose) const;

 private:
  explicit ServiceKey(std::string secret) : secret_(std::move(secret)) {}

  std::string secret_;
};

}  // namespace school
