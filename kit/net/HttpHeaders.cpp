/*
 * Keeps header fields in a vector in the order they were first added. Every lookup goes through
 * find, a linear scan that compares names without regard to ASCII case. set replaces the value of
 * the first matching field, and add joins a new value onto it with ", ". Both append a new field
 * when no name matches.
 */
#include "kit/net/HttpHeaders.h"

#include <algorithm>

namespace kit {

namespace {

// Only 'A' to 'Z' are folded; every other byte, including non-ASCII ones, must match exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  // ranges::equal returns false for names of different lengths, so "Accept" never matches
  // "Accept-Encoding".
  return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

}  // namespace

void HttpHeaders::set(std::string_view name, std::string value) {
  if (Field* field = find(name)) {
    field->second = std::move(value);
  } else {
    fields_.emplace_back(std::string(name), std::move(value));
  }
}

void HttpHeaders::add(std::string_view name, std::string_view value) {
  if (Field* field = find(name)) {
    field->second.append(", ").append(value);
  } else {
    fields_.emplace_back(std::string(name), std::string(value));
  }
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
  if (const Field* field = find(name)) return field->second;
  return std::nullopt;
}

bool HttpHeaders::contains(std::string_view name) const { return find(name) != nullptr; }

HttpHeaders::Field* HttpHeaders::find(std::string_view name) {
  auto it = std::ranges::find_if(fields_, [&](const Field& field) { return sameName(field.first, name); });
  return it == fields_.end() ? nullptr : &*it;
}

const HttpHeaders::Field* HttpHeaders::find(std::string_view name) const {
  // The const overload reuses the mutable scan, which only reads, so nothing is written through a
  // const object.
  return const_cast<HttpHeaders*>(this)->find(name);
}

}  // namespace kit
