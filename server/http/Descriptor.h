/*
 * Owns one file descriptor alone and closes it on destruction or reset(); moving hands the number
 * over and leaves the source at -1, so only one owner ever closes it, and copying is deleted.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace school {

// A file descriptor owned alone: closed when its owner goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // The self-check keeps `d = std::move(d)` from closing the descriptor it is about to keep.
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace school
