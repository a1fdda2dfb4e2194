/*
 * Starts the handler program directly, with no shell, passing the address as its single argument.
 * The address must first pass the http or https check and contain no spaces or control bytes. A
 * detached thread waits for the handler to end and posts its outcome to the main thread, so the
 * caller never blocks on the browser the handler starts.
 */
#include "kit/host/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>
#include <thread>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/Log.h"

extern char** environ;

namespace kit {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

// How a handler that waitpid reported as `status` ended.
Result<void> handlerOutcome(const std::string& handler, int status) {
  // Only a normal exit with status 0 counts as success; a handler killed by a signal has no exit
  // status and is reported with code -1 as "killed".
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return failure(Error{DesktopUrlOpener::errorDomain,
                       code,
                       "The handler for web addresses failed (" + handler + ": " +
                           (WIFEXITED(status) ? "exit status " + std::to_string(code) : std::string("killed")) + ")",
                       {}});
}

}  // namespace

bool DesktopUrlOpener::isWebAddress(const std::string& url) {
  const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  // Any byte up to space (0x20), or DEL, rejects the address; bytes from 0x80 up, as in UTF-8,
  // pass.
  return web && std::none_of(url.begin(), url.end(), [](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return byte <= ' ' || byte == 0x7f;
         });
}

bool DesktopUrlOpener::open(const std::string& url, Completion completion) const {
  if (!isWebAddress(url)) {
    log("Only web addresses open on the desktop");
    return false;
  }
  std::string program = handler_, address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // The p variant searches PATH for the handler, and the address never reaches a command line that
  // could be parsed.
  if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    log("The desktop has no handler for web addresses (", handler_, ": error ", error, ")");
    return false;
  }
  // The handler may last as long as the browser it starts; nothing should wait for it, not even
  // the end of the process, so its own thread reaps it.
  std::thread([pid, handler = handler_, completion = std::move(completion)] {
    int status = 0;
    // A signal that interrupts the wait restarts it; reaping the handler also keeps it from
    // lingering as a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!completion) return;
    dispatchMain([completion, handled = handlerOutcome(handler, status)] { completion(handled); });
  }).detach();
  return true;
}

}  // namespace kit
