/*
 * Tracks live connections as a multiset of "METHOD /path" lines. Two connections to the same path
 * count twice, and ending one removes only one entry. Each start or end rewrites the report file,
 * when the environment names one, by writing a temporary file and renaming it over the report.
 */
#include "kit/net/NetworkActivity.h"

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace kit {
namespace {

// Never destroyed: a connection may end while the process exits.
std::multiset<std::string>& liveLines() {
  static auto* lines = new std::multiset<std::string>();
  return *lines;
}

const std::optional<std::filesystem::path>& reportFile() {
  static const std::optional<std::filesystem::path> file = []() -> std::optional<std::filesystem::path> {
    // The variable is read once, on first use, so changing it later has no effect; an unset or
    // empty value turns reporting off.
    const char* named = std::getenv(NetworkActivity::reportFileVariable);
    if (!named || !*named) return std::nullopt;
    return std::filesystem::path(named);
  }();
  return file;
}

std::string lineOf(const UrlRequest& request) {
  std::string_view path = request.url;
  const auto scheme = path.find("://");
  path = scheme == std::string_view::npos ? std::string_view() : path.substr(scheme + 3);
  const auto start = path.find('/');
  path = start == std::string_view::npos ? std::string_view("/") : path.substr(start);
  path = path.substr(0, path.find_first_of("?#"));
  return request.method + " " + std::string(path);
}

// Renamed into place, so a reader never sees half a list; no sync, as it changes with every
// request and matters only while the process runs.
void report() {
  const auto& file = reportFile();
  if (!file) return;
  auto written = *file;
  written += ".tmp";
  {
    std::ofstream out(written, std::ios::trunc);
    for (const auto& line : liveLines()) out << line << '\n';
    // A failed write returns before the rename, so the previous report stays in place and the
    // partial temporary file is left behind.
    if (!out) return;
  }
  std::error_code ignored;
  // A failed rename is ignored; the next start or end writes the list again.
  std::filesystem::rename(written, *file, ignored);
}

}  // namespace

std::size_t NetworkActivity::liveConnections() { return liveLines().size(); }

void NetworkActivity::connectionStarted(const UrlRequest& request) {
  liveLines().insert(lineOf(request));
  report();
}

void NetworkActivity::connectionEnded(const UrlRequest& request) {
  const auto found = liveLines().find(lineOf(request));
  // In builds without asserts, an end with no matching entry is skipped instead of erasing some
  // other line.
  assert(found != liveLines().end() && "a connection ends once, after it started");
  if (found != liveLines().end()) liveLines().erase(found);
  report();
}

}  // namespace kit
