#pragma once

#include <string>

namespace kit {

// A failure reported as a value: which subsystem (`domain`), its code there, and a text for people.
struct Error {
  std::string domain;
  int code = 0;
  std::string description;
  std::string failingUrl;  // the address that failed, when a request did

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace kit
