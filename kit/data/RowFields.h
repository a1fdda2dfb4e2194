#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "kit/data/FieldValue.h"

namespace kit {

// Frees a block that RowFields made; a lent block stays with its lender.
struct RowBlockRelease {
  bool owned = true;
  void operator()(std::byte* block) const {
    if (owned) delete[] block;
  }
};

// The attribute values of one row in a single block of memory: a kind byte per attribute, then
// an 8-byte slot per attribute holding a number in place or where its text lies, then the
// texts side by side. A row thus costs one allocation and little more than its own data; the
// Value of a transformable attribute, rare in rows, lives on its own.
//
// A text that fits where the old one was is written there; otherwise it goes after the others,
// and a block that runs out of room is made anew, texts packed, with room to grow.
//
// The first block may be lent by the owner (room in the owner's own allocation, so that a new
// row costs one allocation); blocks made later are the fields' own.
class RowFields {
 public:
  // `count` unset fields, with room for `textBytes` of text.
  explicit RowFields(std::size_t count, std::size_t textBytes = 0);
  // `count` unset fields in `room`, lent for the fields' whole life; at least blockBytes(count, 0).
  RowFields(std::size_t count, std::span<std::byte> room);
  // Copies of `fields`, in a block made to their size.
  explicit RowFields(std::span<const FieldView> fields);
  ~RowFields();
  // A moved block that was lent is copied: the lender may go first.
  RowFields(RowFields&& other);
  RowFields& operator=(RowFields&& other);
  RowFields(const RowFields&) = delete;
  RowFields& operator=(const RowFields&) = delete;

  // The room `count` fields and `textBytes` of text take in a block (at an 8-byte boundary).
  static std::size_t blockBytes(std::size_t count, std::size_t textBytes);

  std::size_t size() const { return count_; }
  // The bytes of the texts the fields hold.
  std::size_t textBytes() const { return std::size_t{textEnd_} - gapBytes_; }
  bool isUnset(std::size_t index) const { return kinds()[index] == Kind::unset; }
  // Valid until the field is next assigned.
  FieldView operator[](std::size_t index) const;
  // Calls `use` with the field's content as the type FieldView would hold (std::monostate when
  // unset), without making a FieldView: for loops over every field, such as a save's.
  template <typename Use>
  decltype(auto) visit(std::size_t index, Use&& use) const;

  // A text is copied in; a Value is copied, or moved from a FieldValue.
  void assign(std::size_t index, FieldView field);
  void assign(std::size_t index, FieldValue&& field);
  // assign() of a field whose kind the caller knows: no variant to build and take apart.
  // Inline when an unset field takes a text that fits, as each field of a new row does.
  void assignText(std::size_t index, std::string_view text) {
    if (kinds()[index] == Kind::unset && text.size() <= textCapacity_ - textEnd_) {
      placeText(index, text);
    } else {
      replaceText(index, text);
    }
  }
  void assignInteger(std::size_t index, std::int64_t number) { settle(index, Kind::integer).integer = number; }
  void assignReal(std::size_t index, double number) { settle(index, Kind::real).real = number; }
  void assignFlag(std::size_t index, bool flag) { settle(index, Kind::flag).flag = flag; }

 private:
  // The kinds that hold memory of their own come last (see settle()).
  enum class Kind : std::uint8_t { unset, integer, real, flag, text, value };
  struct TextPlace {
    std::uint32_t offset;
    std::uint32_t size;
  };
  union Slot {
    std::int64_t integer;
    double real;
    bool flag;
    TextPlace text;
    Value* value;
  };

  using Block = std::unique_ptr<std::byte[], RowBlockRelease>;

  // Inline, as every read of a field asks it.
  static std::size_t slotsOffset(std::size_t count) {
    return (count + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
  }
  static Block ownBlock(std::size_t bytes);

  Kind* kinds() const { return reinterpret_cast<Kind*>(block_.get()); }
  Slot* slots() const { return reinterpret_cast<Slot*>(block_.get() + slotsOffset()); }
  char* texts() const { return reinterpret_cast<char*>(block_.get() + textsOffset()); }
  std::size_t slotsOffset() const { return slotsOffset(count_); }
  std::size_t textsOffset() const { return slotsOffset() + count_ * sizeof(Slot); }
  // Takes `other`'s fields, leaving it empty.
  void take(RowFields& other);

  // Sets a field that holds no text to `text`, which must fit after the others (so its size
  // fits the 32-bit places).
  void placeText(std::size_t index, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    std::copy_n(text.data(), size, texts() + textEnd_);
    slots()[index].text = {textEnd_, size};
    kinds()[index] = Kind::text;
    textEnd_ += size;
  }
  // assignText() where the field holds something, or the text needs more room.
  void replaceText(std::size_t index, std::string_view text);
  // Frees what the field holds and leaves it unset.
  void release(std::size_t index);
  // Makes the field of `kind`, freeing what it held; its slot is then the caller's to fill.
  Slot& settle(std::size_t index, Kind kind) {
    if (kinds()[index] >= Kind::text) {
      release(index);
      packIfSparse();
    }
    kinds()[index] = kind;
    return slots()[index];
  }
  void packIfSparse();
  // Moves to a new block with the texts packed at its front and room for `capacity` bytes of
  // text; answers the old block.
  Block rebuild(std::size_t capacity);

  Block block_;
  std::uint32_t count_ = 0;
  std::uint32_t textCapacity_ = 0;
  std::uint32_t textEnd_ = 0;   // where the next appended text goes
  std::uint32_t gapBytes_ = 0;  // text bytes before textEnd_ that no field uses
};

template <typename Use>
decltype(auto) RowFields::visit(std::size_t index, Use&& use) const {
  const Slot& slot = slots()[index];
  switch (kinds()[index]) {
    case Kind::unset: break;
    case Kind::integer: return use(slot.integer);
    case Kind::real: return use(slot.real);
    case Kind::flag: return use(slot.flag);
    case Kind::text: return use(std::string_view(texts() + slot.text.offset, slot.text.size));
    case Kind::value: return use(static_cast<const Value*>(slot.value));
  }
  return use(std::monostate());
}

inline FieldView RowFields::operator[](std::size_t index) const {
  return visit(index, [](const auto& content) -> FieldView { return content; });
}

}  // namespace kit
