#include "widgets/RowRevision.h"

#include <functional>

RowRevision& RowRevision::add(std::string_view text) {
  mix(std::hash<std::string_view>{}(text));
  return *this;
}

RowRevision& RowRevision::add(std::int64_t number) {
  mix(std::hash<std::int64_t>{}(number));
  return *this;
}

RowRevision& RowRevision::add(const kit::Value& value) {
  mix(std::hash<kit::Value>{}(value));
  return *this;
}

// The usual hash combination: order matters, so ("ab", "") and ("a", "b") differ.
void RowRevision::mix(std::size_t hash) { seed_ ^= hash + 0x9e3779b97f4a7c15ULL + (seed_ << 6) + (seed_ >> 2); }
