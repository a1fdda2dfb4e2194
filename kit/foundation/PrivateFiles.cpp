#include "kit/foundation/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kit {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

Result<void, std::error_code> makePrivateFolder(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), kPrivateFolderMode) == 0) {
      // The umask may have taken bits away; a new folder is ours to set.
      if (::chmod(made.c_str(), kPrivateFolderMode) != 0) return failure(lastError());
    } else if (errno != EEXIST) {
      return failure(lastError());
    }
  }
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return failure(lastError());
  if (!S_ISDIR(status.st_mode)) return failure(std::make_error_code(std::errc::not_a_directory));
  if ((status.st_mode & 07777) != kPrivateFolderMode && ::chmod(folder.c_str(), kPrivateFolderMode) != 0) {
    return failure(lastError());
  }
  return {};
}

Result<void, std::error_code> makePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFileMode);
  if (fd < 0) return failure(lastError());
  const bool tightened = ::fchmod(fd, kPrivateFileMode) == 0;
  const std::error_code error = tightened ? std::error_code() : lastError();
  ::close(fd);
  if (!tightened) return failure(error);
  return {};
}

}  // namespace kit
