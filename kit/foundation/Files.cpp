#include "kit/foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <utility>

#include "kit/foundation/PosixError.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

// A step of writing a file: done, or the system's reason it could not be.
using FileStep = Result<void>;

Error lastError() { return posixError({errno, std::generic_category()}); }

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  FileStep close() {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return failure(lastError());
    return {};
  }

 private:
  int fd_;
};

FileStep writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return failure(lastError());
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return {};
}

FileStep syncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) return failure(lastError());
  return {};
}

// A file of a unique name beside `file`, created exclusively, so that writers of one file never share
// one; removed when it goes out of scope unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& file)
      : path_(file.string() + ".tmp-XXXXXX"), fd_(::mkostemp(path_.data(), O_CLOEXEC)) {
    if (fd_.get() < 0) error_ = {errno, std::generic_category()};
  }
  ~TemporaryFile() {
    if (!error_ && !renamed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Why it could not be created, if it could not.
  std::error_code error() const { return error_; }
  int fd() const { return fd_.get(); }
  FileStep close() { return fd_.close(); }
  FileStep renameTo(const fs::path& file) {
    if (::rename(path_.c_str(), file.c_str()) != 0) return failure(lastError());
    renamed_ = true;
    return {};
  }

 private:
  std::string path_;  // the template until mkostemp fills it in; declared before fd_, which needs it
  FileDescriptor fd_;
  std::error_code error_;
  bool renamed_ = false;
};

FileStep writeAtomically(const fs::path& file, const char* bytes, std::size_t size, fs::perms mode) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return failure(posixError(error));

  TemporaryFile temporary(file);
  if (temporary.error()) return failure(posixError(temporary.error()));
  // mkostemp creates the file 0600; it must end up exactly as asked.
  if (::fchmod(temporary.fd(), static_cast<mode_t>(mode)) != 0) return failure(lastError());
  KIT_TRY(writeAll(temporary.fd(), bytes, size));
  if (::fsync(temporary.fd()) != 0) return failure(lastError());
  KIT_TRY(temporary.close());
  KIT_TRY(temporary.renameTo(file));
  return syncFolder(folder);
}

}  // namespace

std::optional<Data> readFile(const fs::path& file) {
  auto contents = readFileOrError(file);
  if (!contents) return std::nullopt;
  return std::move(contents).value();
}

Result<Data> readFileOrError(const fs::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return failure(lastError());
  Data contents;
  std::uint8_t buffer[64 * 1024];
  while (true) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return failure(lastError());  // a folder answers EISDIR here
    }
    if (count == 0) return contents;
    contents.insert(contents.end(), buffer, buffer + count);
  }
}

FileStep writeFileAtomically(const fs::path& file, const Data& contents, fs::perms mode) {
  return writeAtomically(file, reinterpret_cast<const char*>(contents.data()), contents.size(), mode);
}

FileStep writeFileAtomically(const fs::path& file, std::string_view contents, fs::perms mode) {
  return writeAtomically(file, contents.data(), contents.size(), mode);
}

Result<fs::path> moveAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const fs::path target = attempt == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    std::error_code error;
    if (fs::exists(target, error)) continue;
    fs::rename(file, target, error);
    if (error) return failure(posixError(error));
    return target;
  }
  return failure(posixError(std::errc::file_exists));
}

std::uintmax_t folderSize(const fs::path& folder) {
  std::uintmax_t total = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) {
      const auto size = it->file_size(sizeError);
      if (!sizeError) total += size;
    }
  }
  return total;
}

}  // namespace kit
