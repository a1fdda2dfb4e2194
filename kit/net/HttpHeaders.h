#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// HTTP header fields in the order first seen. Names compare without regard to ASCII case; a name
// keeps the spelling it was first given.
class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  // Replaces the value of `name`, or appends the field.
  void set(std::string_view name, std::string value);
  // Appends `value` to an existing field after ", " (how repeated fields combine), or adds it.
  void add(std::string_view name, std::string_view value);
  std::optional<std::string> value(std::string_view name) const;
  bool contains(std::string_view name) const;

  const std::vector<Field>& fields() const { return fields_; }
  std::vector<Field>::const_iterator begin() const { return fields_.begin(); }
  std::vector<Field>::const_iterator end() const { return fields_.end(); }
  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }

  friend bool operator==(const HttpHeaders&, const HttpHeaders&) = default;

 private:
  Field* find(std::string_view name);
  const Field* find(std::string_view name) const;

  std::vector<Field> fields_;
};

}  // namespace kit
