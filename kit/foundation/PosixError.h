#pragma once

#include <system_error>

#include "kit/foundation/Error.h"

namespace kit {

// The domain of the failures the operating system reports through errno (files, folders).
inline constexpr const char* kPosixErrorDomain = "POSIX";

// An operating-system failure as an Error: the errno value as code, the system's text as
// description.
inline Error posixError(std::error_code code) { return Error{kPosixErrorDomain, code.value(), code.message(), {}}; }
inline Error posixError(std::errc condition) { return posixError(std::make_error_code(condition)); }

// Whether `error` is the operating system's `condition`, as a caller that tells a missing file
// from an unreadable one asks.
inline bool isPosixError(const Error& error, std::errc condition) {
  return error.domain == kPosixErrorDomain && error.code == static_cast<int>(condition);
}

}  // namespace kit
