#include "kit/foundation/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kit/foundation/PosixError.h"

namespace kit {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

Error lastError() { return posixError({errno, std::generic_category()}); }

}  // namespace

Result<void> makePrivateFolder(const std::filesystem::path& folder) {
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
  if (!S_ISDIR(status.st_mode)) return failure(posixError(std::errc::not_a_directory));
  if ((status.st_mode & 07777) != kPrivateFolderMode && ::chmod(folder.c_str(), kPrivateFolderMode) != 0) {
    return failure(lastError());
  }
  return {};
}

Result<void> makePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFileMode);
  if (fd < 0) return failure(lastError());
  Result<void> tightened;
  if (::fchmod(fd, kPrivateFileMode) != 0) tightened = failure(lastError());
  ::close(fd);
  return tightened;
}

}  // namespace kit
