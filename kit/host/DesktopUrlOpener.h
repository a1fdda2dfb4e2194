#pragma once

#include <functional>
#include <string>

#include "kit/foundation/Result.h"

namespace kit {

// Opens web addresses with the desktop's handler for them (xdg-open). Only http and https
// addresses go out, each as the handler's one argument and never through a shell, so nothing in
// an address can run a command or name a local file.
class DesktopUrlOpener {
 public:
  static constexpr const char* errorDomain = "DesktopUrlOpener";
  // How the handler ended: success, or its failure (the desktop has no browser, say) with the
  // handler's exit status as the code.
  using Completion = std::function<void(const Result<void>& handled)>;

  explicit DesktopUrlOpener(std::string handler = "xdg-open") : handler_(std::move(handler)) {}

  // Whether `url` was handed to a handler that started; only then does `completion` run, once,
  // on the main thread, when the handler has ended.
  bool open(const std::string& url, Completion completion) const;

  // An http or https address without spaces or control characters.
  static bool isWebAddress(const std::string& url);

 private:
  std::string handler_;
};

}  // namespace kit
