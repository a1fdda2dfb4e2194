#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "kit/foundation/Error.h"

namespace school {

inline constexpr const char* kSchoolErrorDomain = "SchoolService";

// Why the service cannot start or could not keep something: a setting, an option, a data or seed
// file it cannot use, a write the data folder did not take.
inline kit::Error schoolError(std::string description) {
  return kit::Error::described(kSchoolErrorDomain, std::move(description));
}

// A file or folder the service could not make, read or write: "cannot <doing> <file>: <reason>",
// with the system's error number as the code.
inline kit::Error fileError(const std::string& doing, const std::filesystem::path& file,
                            const std::error_code& reason) {
  return kit::Error{
      kSchoolErrorDomain, reason.value(), "cannot " + doing + " " + file.string() + ": " + reason.message(), {}};
}

// The same for a failure the kit reports, keeping its code.
inline kit::Error fileError(const std::string& doing, const std::filesystem::path& file, const kit::Error& reason) {
  return kit::Error{
      kSchoolErrorDomain, reason.code, "cannot " + doing + " " + file.string() + ": " + reason.description, {}};
}

}  // namespace school
