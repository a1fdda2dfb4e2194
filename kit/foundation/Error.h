#pragma once

#include <iosfwd>
#include <string>
#include <utility>

namespace kit {

// A failure reported as a value: which subsystem (`domain`), its code there, and a text for people.
struct Error {
  std::string domain;
  int code = 0;
  std::string description;
  std::string failingUrl;  // the address that failed, when a request did

  // A failure that only needs explaining (a setting, an option, a file that cannot be used).
  static Error described(std::string domain, std::string description) {
    return Error{std::move(domain), 0, std::move(description), {}};
  }

  friend bool operator==(const Error&, const Error&) = default;
};

// "domain code: description", for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Error& error);

}  // namespace kit
