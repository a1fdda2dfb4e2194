#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

// A cheap fingerprint of the fields a row's layout reads: the same fields give the same revision,
// so a cached layout is kept exactly as long as what it measured is unchanged.
class RowRevision {
 public:
  RowRevision& add(std::string_view text);
  RowRevision& add(const std::string& text) { return add(std::string_view(text)); }
  RowRevision& add(std::int64_t number);
  RowRevision& add(const kit::Value& value);

  std::size_t value() const { return seed_; }

 private:
  void mix(std::size_t hash);

  std::size_t seed_ = 0;
};
