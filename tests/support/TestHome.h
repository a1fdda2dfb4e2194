#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/foundation/AppPaths.h"
#include "tests/support/TempFolder.h"

namespace test_support {

// The application's home folder and keychain file, of the test's own: both in a fresh temporary
// folder ("home" and "keychain.json"), the home's folders made. Undone when it goes, so that no
// test touches the real ones. One at a time.
class TestHome {
 public:
  explicit TestHome(const std::string& prefix = "pomaru-test") : folder_(prefix) {
    ::setenv("POMARU_KEYCHAIN", (folder_ / "keychain.json").c_str(), 1);
    kit::AppPaths::setHome(home());
    if (!kit::AppPaths::createFolders()) throw std::runtime_error("cannot make the test's home folders");
  }
  ~TestHome() {
    kit::AppPaths::setHome({});
    ::unsetenv("POMARU_KEYCHAIN");
  }
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  // The temporary folder, for the test's other files.
  const TempFolder& folder() const { return folder_; }
  std::filesystem::path home() const { return folder_ / "home"; }
  void keep() { folder_.keep(); }

 private:
  TempFolder folder_;
};

}  // namespace test_support
