/*
 * Writes an upload into a temporary file inside a folder no key can name, and moves it to the
 * key's place only on commit. open resolves the target path and creates the file, append writes
 * every byte and counts the size, and commit syncs and renames. Until commit succeeds, discard or
 * the destructor deletes the temporary file, so a failed upload leaves nothing under its key.
 */
#include "server/media/IncomingMedia.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "server/SchoolError.h"
#include "server/media/MediaFolder.h"

namespace school {
namespace {

// "~" is no key character: no key reaches this folder.
constexpr const char* kIncomingFolder = "~incoming";

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

kit::Result<IncomingMedia> IncomingMedia::open(const MediaFolder& media, std::string_view key) {
  auto target = KIT_TRY(media.placeFor(key));
  const auto folder = media.root() / kIncomingFolder;
  KIT_TRY(media.makeFolder(folder));
  std::string temporary = (folder / "upload-XXXXXX").string();
  // mkostemp replaces the trailing XXXXXX in the string itself, so temporary holds the file's real
  // name afterwards.
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file) return kit::failure(fileError("make", temporary, lastError()));
  return IncomingMedia(std::move(file), temporary, std::move(target));
}

IncomingMedia::IncomingMedia(Descriptor file, std::filesystem::path temporary, std::filesystem::path target)
    : file_(std::move(file)), temporary_(std::move(temporary)), target_(std::move(target)) {}

// The moved-from object keeps an empty temporary_, so its destructor removes nothing.
IncomingMedia::IncomingMedia(IncomingMedia&& other) noexcept
    : file_(std::move(other.file_)),
      temporary_(std::exchange(other.temporary_, {})),
      target_(std::move(other.target_)),
      size_(other.size_) {}

IncomingMedia::~IncomingMedia() { discard(); }

void IncomingMedia::discard() {
  file_.reset();
  if (temporary_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
}

kit::Result<void> IncomingMedia::append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
    // An interrupted write is retried, and a short write loops on with the rest of the bytes.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return kit::failure(fileError("write", temporary_, lastError()));
    if (written == 0) return kit::failure(fileError("write", temporary_, std::make_error_code(std::errc::io_error)));
    bytes.remove_prefix(static_cast<std::size_t>(written));
    size_ += static_cast<std::uint64_t>(written);
  }
  return {};
}

kit::Result<void> IncomingMedia::commit() {
  // The data is synced before the rename so that the bytes are on disk before the file appears
  // under its key. With no descriptor left, commit fails.
  if (!file_ || ::fsync(file_.get()) != 0) return kit::failure(fileError("write", temporary_, lastError()));
  file_.reset();
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) return kit::failure(fileError("put in place", target_, error));
  // Clearing the path keeps discard from touching it. If the rename fails, the path stays set and
  // the destructor removes the temporary file.
  temporary_.clear();
  return {};
}

}  // namespace school
