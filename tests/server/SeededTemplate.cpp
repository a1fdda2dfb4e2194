/*
 * Builds a seeded folder and copies it out on request. It is built once per process, or once for
 * every process that shares the folder named by POMARU_SCHOOL_TEMPLATES. A shared template is
 * guarded by a lock file per name, taken with flock. It is seeded under a unique partial name and
 * renamed into place. A seeder that fails has its folder removed and becomes a std::runtime_error.
 * Only a folder the process made for itself is deleted by the destructor.
 */
#include "tests/server/SeededTemplate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "kit/foundation/Uuid.h"

namespace {

// Holds an exclusive lock on a file for its lifetime, so that one process at a time seeds.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    // flock is tried again when a signal interrupts it. Any other error closes the descriptor
    // before throwing, because a constructor that throws never reaches the destructor.
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        throw std::system_error(errno, std::generic_category(), "cannot lock " + path.string());
      }
    }
  }
  ~FileLock() { ::close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

std::filesystem::path uniqueSibling(const std::filesystem::path& parent, const std::string& name) {
  // A fresh UUID suffix keeps concurrent or left-over folders with the same name apart.
  return parent / (name + "-" + kit::Uuid().uuidString());
}

void seedInto(const std::filesystem::path& folder, const SeededTemplate::Seeder& seed) {
  if (const std::string failure = seed(folder); !failure.empty()) {
    std::error_code ignored;
    // Errors in removing the folder are ignored, so the seeding failure is what gets reported.
    std::filesystem::remove_all(folder, ignored);
    throw std::runtime_error("cannot seed " + folder.string() + ": " + failure);
  }
}

}  // namespace

SeededTemplate::SeededTemplate(const std::string& name, const Seeder& seed) {
  const char* shared = std::getenv("POMARU_SCHOOL_TEMPLATES");
  if (shared == nullptr || *shared == '\0') {
    folder_ = uniqueSibling(std::filesystem::temp_directory_path(), "pomaru-school-" + name);
    ownsFolder_ = true;
    seedInto(folder_, seed);
    return;
  }
  const std::filesystem::path templates(shared);
  std::filesystem::create_directories(templates);
  folder_ = templates / name;
  const FileLock lock(templates / (name + ".lock"));
  // The existence check runs under the lock, so a process that waited finds the finished template
  // and seeds nothing.
  if (std::filesystem::exists(folder_)) return;
  // Seeded aside and renamed whole, so that the name only ever shows a finished template.
  const auto partial = uniqueSibling(templates, name + ".partial");
  seedInto(partial, seed);
  std::filesystem::rename(partial, folder_);
}

SeededTemplate::~SeededTemplate() {
  if (!ownsFolder_) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void SeededTemplate::copyTo(const std::filesystem::path& folder) const {
  std::filesystem::copy(folder_, folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}
