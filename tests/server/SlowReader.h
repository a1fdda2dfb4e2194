#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// A client that asks the service for a file and takes the answer's body slowly, through a small
// receive window, so that the service keeps the rest of the answer for it meanwhile. The body,
// `pattern` over and over, is checked as it comes rather than kept, so the reader itself holds
// only a small buffer.
class SlowReader {
 public:
  // Connects from `sourceAddress` (a loopback address) and sends a GET of `target`.
  SlowReader(const std::string& sourceAddress, int port, const std::string& target, std::string pattern);
  ~SlowReader();
  SlowReader(const SlowReader&) = delete;
  SlowReader& operator=(const SlowReader&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Reads the answer's head; its status, or 0 when none came within `limit`.
  int readHead(std::chrono::milliseconds limit);
  // The body's length as the head gives it.
  std::uint64_t contentLength() const { return contentLength_; }
  // Takes up to `count` more bytes of the body within `limit`; answers the body bytes taken so far.
  std::uint64_t take(std::uint64_t count, std::chrono::milliseconds limit);
  // Whether every byte taken was the one expected.
  bool intact() const { return intact_; }

 private:
  bool receive(char* buffer, std::size_t room, std::size_t& got, std::chrono::steady_clock::time_point deadline);
  void check(const char* bytes, std::size_t count);

  int fd_ = -1;
  std::string pattern_;
  std::string head_;
  std::uint64_t contentLength_ = 0;
  std::uint64_t taken_ = 0;
  bool intact_ = true;
};
