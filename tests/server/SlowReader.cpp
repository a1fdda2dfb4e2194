/*
 * Opens a loopback connection with a small receive window and sends one GET. It reads the response
 * head a byte at a time, then takes body bytes in bounded steps. Each byte is compared with the
 * repeating pattern at its offset rather than stored. Every read goes through one poll-then-recv
 * helper with a deadline, so a stalled service ends a call with whatever had arrived.
 */
#include "tests/server/SlowReader.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "tests/server/RawConnection.h"

namespace {

// Small enough that the service cannot hand a reader much of a large body ahead of its reading.
constexpr int kReceiveWindowBytes = 16 * 1024;

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

SlowReader::SlowReader(const std::string& sourceAddress, int port, const std::string& target, std::string pattern)
    : pattern_(std::move(pattern)) {
  fd_ = connectFromLoopback(sourceAddress, port, kReceiveWindowBytes);
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // A failed or short send closes the socket and sets fd_ to -1, so connected() is false and
  // readHead answers 0. MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
  if (fd_ >= 0 && ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    ::close(fd_);
    fd_ = -1;
  }
}

SlowReader::~SlowReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool SlowReader::receive(char* buffer, std::size_t room, std::size_t& got,
                         std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  pollfd ready{fd_, POLLIN, 0};
  // The time left is cut to whole milliseconds. Failure means none is left, poll timed out, or
  // poll failed.
  if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
  const ssize_t count = ::recv(fd_, buffer, room, 0);
  // recv answering 0 means the peer closed the connection.
  if (count <= 0) return false;
  got = static_cast<std::size_t>(count);
  return true;
}

void SlowReader::check(const char* bytes, std::size_t count) {
  while (count > 0) {
    // Example: with the 65,521-byte pattern, taken_ at 65,000 and 1,000 bytes to check, the first
    // run compares 521 bytes at offset 65,000. The second compares 479 bytes at offset 0.
    const std::size_t at = taken_ % pattern_.size();
    const std::size_t run = std::min(count, pattern_.size() - at);
    // Once intact_ is false it stays false, and later compares are skipped.
    intact_ = intact_ && pattern_.compare(at, run, bytes, run) == 0;
    bytes += run;
    count -= run;
    taken_ += run;
  }
}

int SlowReader::readHead(std::chrono::milliseconds limit) {
  if (fd_ < 0) return 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A byte at a time, so that no byte of the body is read with the head.
  while (!head_.ends_with("\r\n\r\n")) {
    char byte = 0;
    std::size_t got = 0;
    if (!receive(&byte, 1, got, deadline)) return 0;
    head_ += byte;
  }
  const std::string head = lowerCase(head_);
  const auto length = head.find("\r\ncontent-length:");
  // 17 is the length of "\r\ncontent-length:". stoull skips the spaces that follow it.
  if (length != std::string::npos) contentLength_ = std::stoull(head.substr(length + 17));
  // The status is read from the digits after "http/1.1 ". Any other start to the head gives 0.
  return head.starts_with("http/1.1 ") ? std::stoi(head.substr(9)) : 0;
}

std::uint64_t SlowReader::take(std::uint64_t count, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<char, 64 * 1024> buffer{};
  // until is capped at contentLength_, so take never reads past the body. With no Content-Length
  // header, contentLength_ stays 0 and nothing is taken.
  const std::uint64_t until = std::min(contentLength_, taken_ + count);
  while (taken_ < until) {
    std::size_t got = 0;
    if (!receive(buffer.data(), std::min<std::uint64_t>(buffer.size(), until - taken_), got, deadline)) break;
    check(buffer.data(), got);
  }
  return taken_;
}
