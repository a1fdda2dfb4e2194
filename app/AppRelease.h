#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"

// The newest release of the application, as the version check's reply names it. Missing fields
// read as empty.
struct AppRelease {
  std::string version;
  // The download page.
  std::string appurl;
  // What the update alert says.
  std::string info;
  // The old version may no longer be used.
  bool forced = false;

  // The release a "/Version" reply names; none when its "data" is empty.
  static std::optional<AppRelease> of(const kit::Value& reply);
};
