#pragma once

#include <optional>
#include <string>

namespace kit {

// The general pasteboard: the text that copy puts there and paste takes, shared by every screen
// of the process.
class Pasteboard {
 public:
  static Pasteboard& general();

  // Nothing until something was copied.
  const std::optional<std::string>& string() const { return string_; }
  void setString(std::string text) { string_ = std::move(text); }
  void clear() { string_.reset(); }

 private:
  Pasteboard() = default;

  std::optional<std::string> string_;
};

}  // namespace kit
