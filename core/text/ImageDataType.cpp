#include "core/text/ImageDataType.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool beginsWith(const kit::Data& data, std::size_t minimumSize, std::initializer_list<std::uint8_t> signature) {
  return data.size() >= minimumSize && std::equal(signature.begin(), signature.end(), data.begin());
}

}  // namespace

// A JPEG must carry the JFIF (E0) marker; other JPEG flavours count as unknown data.
bool isJPG(const kit::Data& data) { return beginsWith(data, 5, {0xFF, 0xD8, 0xFF, 0xE0}); }

bool isPNG(const kit::Data& data) { return beginsWith(data, 5, {0x89, 0x50, 0x4E, 0x47}); }

bool isGIF(const kit::Data& data) { return beginsWith(data, 4, {0x47, 0x49, 0x46}); }

std::optional<std::string> getImageType(const kit::Data& data) {
  if (isJPG(data)) return "jpg";
  if (isGIF(data)) return "gif";
  if (isPNG(data)) return "png";
  return std::nullopt;
}
