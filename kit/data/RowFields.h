#pragma once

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

  // A text is copied in; a Value is copied, or moved from a FieldValue.
  void assign(std::size_t index, FieldView field);
  void assign(std::size_t index, FieldValue&& field);

 private:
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

  static std::size_t slotsOffset(std::size_t count);
  static Block ownBlock(std::size_t bytes);

  Kind* kinds() const { return reinterpret_cast<Kind*>(block_.get()); }
  Slot* slots() const { return reinterpret_cast<Slot*>(block_.get() + slotsOffset()); }
  char* texts() const { return reinterpret_cast<char*>(block_.get() + textsOffset()); }
  std::size_t slotsOffset() const { return slotsOffset(count_); }
  std::size_t textsOffset() const { return slotsOffset() + count_ * sizeof(Slot); }
  // Takes `other`'s fields, leaving it empty.
  void take(RowFields& other);

  // Sets an unset field; a text must fit after the others.
  void place(std::size_t index, FieldView field);
  // Frees what the field holds and leaves it unset.
  void release(std::size_t index);
  void assignText(std::size_t index, std::string_view text);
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

}  // namespace kit
