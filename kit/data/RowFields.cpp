/*
 * Manages a row's single block. The kind bytes, slots and text area sit at offsets worked out from
 * the field count. Texts are appended at textEnd_, and texts that are shortened or dropped leave
 * gaps counted in gapBytes_. When an append will not fit, or the gaps outweigh the live text,
 * rebuild copies the kinds and slots into a new owned block and packs the texts at its front. A
 * lent block is copied as soon as it is moved, so the fields never depend on the lender's memory.
 */
#include "kit/data/RowFields.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kit {
namespace {

// The least room a block makes for texts once it holds one: most rows hold a few short ones.
constexpr std::size_t kLeastTextCapacity = 32;

std::uint32_t checkedSize(std::size_t bytes) {
  // Offsets and sizes are 32-bit, so larger counts or text totals are refused before a cast could
  // truncate them.
  if (bytes > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a row's texts exceed 4 GiB");
  return static_cast<std::uint32_t>(bytes);
}

std::size_t textBytesOf(std::span<const FieldView> fields) {
  std::size_t bytes = 0;
  for (const auto& field : fields) {
    if (const auto* text = std::get_if<std::string_view>(&field)) bytes += text->size();
  }
  return bytes;
}

}  // namespace

RowFields::RowFields(std::size_t count, std::size_t textBytes)
    : count_(checkedSize(count)), textCapacity_(checkedSize(textBytes)) {
  block_ = ownBlock(textsOffset() + textCapacity_);
  std::fill_n(kinds(), count_, Kind::unset);
}

RowFields::RowFields(std::size_t count, std::span<std::byte> room)
    : block_(room.data(), RowBlockRelease{false}), count_(checkedSize(count)) {
  // The lent room must hold the kinds and slots; whatever lies past them becomes text capacity.
  assert(room.size() >= textsOffset());
  textCapacity_ = checkedSize(room.size() - textsOffset());
  std::fill_n(kinds(), count_, Kind::unset);
}

RowFields::RowFields(std::span<const FieldView> fields) : RowFields(fields.size(), textBytesOf(fields)) {
  for (std::size_t index = 0; index < count_; ++index) {
    // The block was made to fit every text: each goes straight after the others.
    if (const auto* text = std::get_if<std::string_view>(&fields[index])) {
      placeText(index, *text);
    } else {
      assign(index, fields[index]);
    }
  }
}

RowFields::~RowFields() {
  // Only a Value lives outside the block; texts and numbers go with it.
  for (std::size_t index = 0; index < count_; ++index) {
    if (kinds()[index] == Kind::value) delete slots()[index].value;
  }
}

RowFields::RowFields(RowFields&& other) { take(other); }

RowFields& RowFields::operator=(RowFields&& other) {
  if (this != &other) {
    // The old fields are moved into a local, so their Values and owned block are freed when it
    // leaves scope, after take().
    RowFields gone(std::move(*this));
    take(other);
  }
  return *this;
}

void RowFields::take(RowFields& other) {
  block_ = std::move(other.block_);
  // With its count zeroed, the moved-from object's destructor has no fields to walk.
  count_ = std::exchange(other.count_, 0);
  textCapacity_ = std::exchange(other.textCapacity_, 0);
  textEnd_ = std::exchange(other.textEnd_, 0);
  gapBytes_ = std::exchange(other.gapBytes_, 0);
  // The lender may free a lent block first, so it is copied into an owned block that fits exactly
  // the live text.
  if (block_ && !block_.get_deleter().owned) rebuild(textBytes());
}

std::size_t RowFields::blockBytes(std::size_t count, std::size_t textBytes) {
  // With 8-byte slots, 3 fields and 10 text bytes take 8 + 24 + 10 = 42 bytes.
  return slotsOffset(count) + count * sizeof(Slot) + textBytes;
}

RowFields::Block RowFields::ownBlock(std::size_t bytes) {
  return Block(std::make_unique_for_overwrite<std::byte[]>(bytes).release());
}

void RowFields::assign(std::size_t index, FieldView field) {
  if (const auto* text = std::get_if<std::string_view>(&field)) {
    assignText(index, *text);
  } else if (const auto* integer = std::get_if<std::int64_t>(&field)) {
    assignInteger(index, *integer);
  } else if (const auto* real = std::get_if<double>(&field)) {
    assignReal(index, *real);
  } else if (const auto* flag = std::get_if<bool>(&field)) {
    assignFlag(index, *flag);
  } else if (const auto* viewed = std::get_if<const Value*>(&field)) {
    // Copied before the old field goes: `field` may be that field.
    auto value = std::make_unique<Value>(**viewed);
    settle(index, Kind::value).value = value.release();
  } else {
    settle(index, Kind::unset);
  }
}

void RowFields::assign(std::size_t index, FieldValue&& field) {
  auto* value = std::get_if<Value>(&field);
  if (value == nullptr) {
    assign(index, viewOf(field));
    return;
  }
  // The Value is moved into its own allocation before settle(), so if that allocation fails the
  // field is left as it was.
  auto kept = std::make_unique<Value>(std::move(*value));
  settle(index, Kind::value).value = kept.release();
}

void RowFields::release(std::size_t index) {
  Kind& kind = kinds()[index];
  // A dropped text's bytes stay in the block as a gap until a rebuild packs them.
  if (kind == Kind::text) gapBytes_ += slots()[index].text.size;
  if (kind == Kind::value) delete slots()[index].value;
  kind = Kind::unset;
}

void RowFields::replaceText(std::size_t index, std::string_view text) {
  const std::uint32_t size = checkedSize(text.size());
  // A text no longer than the current one overwrites it in place. memmove is used because the new
  // text may lie inside the block, or even inside the old text.
  if (kinds()[index] == Kind::text && size <= slots()[index].text.size) {
    TextPlace& place = slots()[index].text;
    if (size > 0) std::memmove(texts() + place.offset, text.data(), size);
    gapBytes_ += place.size - size;
    place.size = size;
    packIfSparse();
    return;
  }
  release(index);
  // The old block lives on until the text is copied: `text` may lie in it.
  Block old;
  // With capacity 32, textEnd_ 30, 20 live bytes and a new 8-byte text, 8 exceeds 2, so the block
  // is rebuilt with room for 28 + 14 = 42 bytes.
  if (size > textCapacity_ - textEnd_) {
    const std::size_t needed = textBytes() + size;
    old = rebuild(std::max(needed + needed / 2, kLeastTextCapacity));
  }
  placeText(index, text);
}

void RowFields::packIfSparse() {
  // Gaps are left by texts made shorter or taken away; packing keeps a row's memory near its data.
  if (gapBytes_ > kLeastTextCapacity && gapBytes_ > textBytes()) rebuild(textBytes());
}

RowFields::Block RowFields::rebuild(std::size_t capacity) {
  Block fresh = ownBlock(textsOffset() + capacity);
  // Kinds and slots are copied whole; only the text slots get new offsets below.
  std::memcpy(fresh.get(), block_.get(), textsOffset());
  auto* freshSlots = reinterpret_cast<Slot*>(fresh.get() + slotsOffset());
  char* freshTexts = reinterpret_cast<char*>(fresh.get() + textsOffset());
  std::uint32_t end = 0;
  for (std::size_t index = 0; index < count_; ++index) {
    if (kinds()[index] != Kind::text) continue;
    TextPlace& place = freshSlots[index].text;
    std::memcpy(freshTexts + end, texts() + place.offset, place.size);
    place.offset = end;
    end += place.size;
  }
  textCapacity_ = checkedSize(capacity);
  textEnd_ = end;
  gapBytes_ = 0;
  // The old block is answered rather than freed, so that replaceText can still copy a text that
  // lies in it.
  return std::exchange(block_, std::move(fresh));
}

}  // namespace kit
