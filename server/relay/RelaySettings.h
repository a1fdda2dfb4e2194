#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace school {

// The messaging relay's part of the settings file: where it answers (the path of
// "messaging"."relay_url"), the app key its clients log in with ("messaging"."app_key") and how
// long it holds a poll that finds nothing ("server"."relay_poll_seconds"). Older files also carry
// "server"."worker_threads", from when each held poll kept a thread: it is ignored, whatever its value.
struct RelaySettings {
  std::string prefix = "/im";
  std::string appKey;
  double pollSeconds = 25;
  std::size_t pollsPerSession = 2;  // a newer poll of a session ends the oldest beyond this

  // Reads the relay's settings from the whole settings document; fails when "messaging" is
  // missing or malformed.
  static kit::Result<RelaySettings> fromValue(const kit::Value& config);
};

}  // namespace school
