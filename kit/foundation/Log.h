#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "kit/foundation/Date.h"

namespace kit {

// One line on standard error, stamped with the local time and the process: the application's
// console log. Never pass secrets.
void logLine(std::string_view message);

// A moment as the log stamps its lines: "yyyy-MM-dd HH:mm:ss.SSS" in local time.
std::string logTime(Date date);

template <class... Parts>
void log(const Parts&... parts) {
  std::ostringstream line;
  (line << ... << parts);
  logLine(line.str());
}

// While alive, standard output and standard error go to `file`, emptied first; the previous
// streams come back on destruction.
class Log {
 public:
  explicit Log(const std::filesystem::path& file);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  bool isRedirecting() const { return savedOutput_ >= 0; }

 private:
  int savedOutput_ = -1;
  int savedError_ = -1;
};

}  // namespace kit
