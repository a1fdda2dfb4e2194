/*
 * Formats one line per answered request (method, path, status and elapsed milliseconds) and hands
 * it to the sink; with no sink it does nothing.
 */
#include "server/routing/RequestLog.h"

#include <cstdio>

namespace school {

RequestLog::RequestLog(Sink sink) : sink_(std::move(sink)) {}

void RequestLog::record(std::string_view method, std::string_view path, int state,
                        std::chrono::steady_clock::time_point started) const {
  if (!sink_) return;
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char timing[32];
  // snprintf cuts to the buffer rather than overrunning it; status 200 after 1.234 ms gives " 200
  // 1.23 ms".
  std::snprintf(timing, sizeof timing, " %d %.2f ms", state, milliseconds);
  std::string line;
  line.reserve(method.size() + path.size() + 24);
  line.append(method).append(" ");
  // The path is the client's text: control characters could forge log lines.
  for (const char c : path) line.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  line.append(timing);
  sink_(line);
}

}  // namespace school
