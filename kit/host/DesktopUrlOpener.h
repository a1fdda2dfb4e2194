#pragma once

#include <functional>
#include <string>

namespace kit {

// Opens web addresses with the desktop's handler for them (xdg-open). Only http and https
// addresses go out, each as the handler's one argument and never through a shell, so nothing in
// an address can run a command or name a local file.
class DesktopUrlOpener {
 public:
  explicit DesktopUrlOpener(std::string handler = "xdg-open") : handler_(std::move(handler)) {}

  // Whether `url` was handed to a handler that started. A handler that then fails (the desktop
  // has no browser, say) is told to `failed` on the main thread.
  bool open(const std::string& url, std::function<void()> failed) const;

  // An http or https address without spaces or control characters.
  static bool isWebAddress(const std::string& url);

 private:
  std::string handler_;
};

}  // namespace kit
