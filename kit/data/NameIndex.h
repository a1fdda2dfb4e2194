#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The positions of a fixed list of names (an entity's attributes), found in one probe: the
// table's mixing is chosen, when it is made, so that every listed name has a slot of its own.
// Rows look a name up on every get and set, so the probe is inline and has no loop.
class NameIndex {
 public:
  static constexpr std::size_t absent = static_cast<std::size_t>(-1);

  explicit NameIndex(std::vector<std::string> names);

  // The name's position in the list, or `absent`.
  std::size_t find(std::string_view name) const {
    const Key key = Key::of(name);
    const std::size_t entry = slots_[slotOf(key)];
    if (entry != 0 && keys_[entry - 1] == key && (name.size() <= Key::exactBytes || names_[entry - 1] == name)) {
      return entry - 1;
    }
    return findByScan(name);
  }

 private:
  // A name as its size and its first and last bytes: the whole name up to `exactBytes`.
  struct Key {
    static constexpr std::size_t exactBytes = 16;

    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::uint64_t size = 0;

    // Read a word at a time, the two words overlapping where the name is shorter than both.
    static Key of(std::string_view name) {
      const std::size_t size = name.size();
      if (size >= 8) return {word<std::uint64_t>(name, 0), word<std::uint64_t>(name, size - 8), size};
      if (size >= 4) return {word<std::uint32_t>(name, 0), word<std::uint32_t>(name, size - 4), size};
      if (size == 0) return {};
      const auto letter = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(name[at])}; };
      return {letter(0) | letter(size / 2) << 8 | letter(size - 1) << 16, 0, size};
    }
    template <typename Word>
    static std::uint64_t word(std::string_view text, std::size_t at) {
      Word bytes;
      std::memcpy(&bytes, text.data() + at, sizeof bytes);
      return bytes;
    }
    bool operator==(const Key&) const = default;
  };

  std::size_t slotOf(const Key& key) const {
    return static_cast<std::size_t>(((key.head + key.size) * kSpread ^ key.tail) * seed_ >> shift_);
  }
  // Places every name under the current seed and shift; false when two of them share a slot.
  bool place();
  // For a name that shares its key with another (two long names alike but in the middle) and
  // for names not listed.
  std::size_t findByScan(std::string_view name) const;

  static constexpr std::uint64_t kSpread = 0x9e3779b97f4a7c15ULL;

  std::vector<std::string> names_;
  std::vector<Key> keys_;
  // Position + 1 of the name in each slot; 0 marks a free one.
  std::vector<std::uint16_t> slots_;
  std::uint64_t seed_ = 1;
  unsigned shift_ = 63;
};

}  // namespace kit
