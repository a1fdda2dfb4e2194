#pragma once

#include <memory>
#include <string>

namespace kit {
class ViewController;
}

// The service's about and help pages, opened in the web viewer.
class AccountPages {
 public:
  // "<API base>/Html5/Mobilev4/<page>?type=ios&version=<short version>"
  static std::string url(const std::string& page);
  // The web viewer titled `title` on the page's address.
  static std::shared_ptr<kit::ViewController> viewer(const std::string& title, const std::string& page);

 private:
  AccountPages() = delete;
};
