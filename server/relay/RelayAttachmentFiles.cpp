/*
 * Names, writes, removes and locates attachment files kept in one folder. A name comes from
 * newName as random hexadecimal digits plus a checked extension. write and remove refuse, and
 * pathOf asserts on, any name that isValidName rejects, so a name can only point at a file
 * directly inside the folder.
 */
#include "server/relay/RelayAttachmentFiles.h"

#include <algorithm>
#include <cassert>
#include <system_error>
#include <utility>

#include "kit/foundation/Files.h"
#include "server/SchoolError.h"
#include "server/access/Crypto.h"

namespace school {
namespace {

constexpr std::size_t kIdBytes = 16;  // 128 bits
constexpr std::size_t kLongestExtension = 5;

bool isLowerAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// For example "jpg" and "m4a" pass, while "", "jpeg2x" (six characters) and "JPG" fail.
bool isValidExtension(std::string_view extension) {
  return !extension.empty() && extension.size() <= kLongestExtension &&
         std::all_of(extension.begin(), extension.end(), isLowerAlphanumeric);
}

}  // namespace

RelayAttachmentFiles::RelayAttachmentFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> RelayAttachmentFiles::newName(std::string_view extension) {
  if (!isValidExtension(extension)) return std::nullopt;
  return randomHex(kIdBytes) + "." + std::string(extension);
}

bool RelayAttachmentFiles::isValidName(std::string_view name) {
  constexpr std::size_t idLength = kIdBytes * 2;
  // A valid name is exactly 32 hex digits, a dot and 1 to 5 extension characters, so 34 to 38
  // characters long; shorter text is refused before name[32] is read.
  if (name.size() < idLength + 2 || name[idLength] != '.') return false;
  const std::string_view id = name.substr(0, idLength);
  const bool hexId =
      std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  return hexId && isValidExtension(name.substr(idLength + 1));
}

kit::Result<void> RelayAttachmentFiles::write(const std::string& name, std::string_view bytes) const {
  const auto file = folder_ / name;
  if (!isValidName(name))
    return kit::failure(fileError("write", file, std::make_error_code(std::errc::invalid_argument)));
  if (auto written = kit::writeFileAtomically(file, bytes); !written) {
    return kit::failure(fileError("write", file, written.error()));
  }
  return {};
}

void RelayAttachmentFiles::remove(const std::string& name) const {
  // A malformed name is ignored rather than removed, and a missing file or a failed removal stays
  // silent.
  if (!isValidName(name)) return;
  std::error_code ignored;
  std::filesystem::remove(folder_ / name, ignored);
}

std::filesystem::path RelayAttachmentFiles::pathOf(const std::string& name) const {
  assert(isValidName(name));
  return folder_ / name;
}

}  // namespace school
