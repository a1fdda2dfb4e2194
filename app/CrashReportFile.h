#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Value.h"

// Where a crash leaves its report for the next start. The file is opened, and everything known
// before the crash is laid out, while the process is healthy; the crash itself then only copies
// its message into a buffer held here and writes it out, with async-signal-safe calls alone.
//
// The file holds one "key<TAB>value" line per field; the crash's message is "exception_message".
class CrashReportFile {
 public:
  static constexpr std::size_t capacity = 4096;  // bytes of the whole report
  static constexpr const char* messageKey = "exception_message";

  using Fields = std::vector<std::pair<std::string, std::string>>;

  // Opens `path` for this run, emptied, with `fields` ready to go in front of the message.
  CrashReportFile(const std::filesystem::path& path, const Fields& fields);
  ~CrashReportFile();
  CrashReportFile(const CrashReportFile&) = delete;
  CrashReportFile& operator=(const CrashReportFile&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }

  // Async-signal-safe. The first call writes the report with the message made of `parts` (tabs
  // and line breaks become blanks; a message too long is cut at a character boundary) and
  // answers true; every later call, from any thread, does nothing and answers false.
  bool write(std::initializer_list<const char*> parts) noexcept;

  // The fields of the report a previous run left at `path`, which is then removed; nothing when
  // that run did not crash.
  static std::optional<kit::Value> take(const std::filesystem::path& path);

 private:
  // Copies `text` with its tabs and line breaks as blanks; nothing more once the buffer is full.
  void appendText(const char* text) noexcept;
  void appendSeparator(char separator) noexcept;

  int descriptor_ = -1;
  std::array<char, capacity> buffer_{};
  std::size_t prefixLength_ = 0;
  std::size_t length_ = 0;
  bool truncated_ = false;
  std::atomic_flag written_ = ATOMIC_FLAG_INIT;
};
