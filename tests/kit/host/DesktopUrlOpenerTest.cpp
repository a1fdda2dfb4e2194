/*
 * Tests DesktopUrlOpener using a generated shell script as the handler path. FakeHandler writes
 * that script into a temp folder named after the process id. The script writes each argument it
 * gets, one per line, to an `arguments` file, then exits with a chosen status. Each test calls
 * open with a completion and spins the main RunLoop until the completion arrives, then reads what
 * the script recorded. The tests cover exact argument passing, refusal of non-web addresses, a
 * missing handler and a nonzero exit.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "kit/foundation/RunLoop.h"
#include "kit/host/DesktopUrlOpener.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop's handler: it writes its arguments, one a line, and exits with
// `status`.
class FakeHandler {
 public:
  // The folder name depends only on the pid, so every test in this process reuses it. That is why
  // the destructor removes it.
  explicit FakeHandler(int status)
      : folder_(fs::temp_directory_path() / ("url-opener-" + std::to_string(::getpid()))), script_(folder_ / "open") {
    fs::create_directories(folder_);
    // The redirect wraps the whole loop, so the file appears once all arguments are written. The
    // single quotes around the path mean it must not itself contain a single quote.
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << arguments().string()
                           << "'\nexit " << status << "\n";
    // The opener needs execute permission to run the script. owner_all grants read, write and
    // execute to the owner only.
    fs::permissions(script_, fs::perms::owner_all);
  }
  // Without this, an `arguments` file left by an earlier test in the same process would be read by
  // a later one.
  ~FakeHandler() { fs::remove_all(folder_); }

  std::string path() const { return script_.string(); }
  fs::path arguments() const { return folder_ / "arguments"; }
  fs::path folder() const { return folder_; }
  // What the handler was given, once it has run.
  std::string given() const {
    // Waits up to 5 seconds. If the file never appears, the stream fails to open and an empty
    // string is returned.
    RunLoop::main().runUntil([&] { return fs::exists(arguments()); }, 5);
    std::ifstream in(arguments());
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  fs::path folder_;
  fs::path script_;
};

TEST(DesktopUrlOpenerTest, HandsAWebAddressToTheHandlerAsItsOneArgument) {
  FakeHandler handler(0);
  const DesktopUrlOpener opener(handler.path());
  // The address holds shell command substitution that would create `ran` in the folder if any
  // shell expanded it. The last check relies on that file staying absent.
  const std::string tricky = "https://dl.test/app?a=1&b=$(touch${IFS}" + (handler.folder() / "ran").string() + ");x";
  std::optional<Result<void>> handled;
  // A true return means the handler was started. The outcome comes later through the completion.
  ASSERT_TRUE(opener.open(tricky, [&](const Result<void>& outcome) { handled = outcome; }));
  // The handler runs on its own: what it was given is known once it has ended.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return handled.has_value(); }, 5)) << "told on the main thread";
  // The script prints one line per argument, so the address followed by a single newline means
  // exactly one argument, passed unchanged.
  EXPECT_EQ(handler.given(), tricky + "\n") << "one argument, exactly the address";
  EXPECT_TRUE(*handled);
  EXPECT_FALSE(fs::exists(handler.folder() / "ran")) << "no shell saw the address";
}

TEST(DesktopUrlOpenerTest, OnlyWebAddressesGoOut) {
  FakeHandler handler(0);
  const DesktopUrlOpener opener(handler.path());
  // Each entry must be refused. They include non-http schemes, a leading dash, a space, an
  // embedded newline and the empty string. A refused open returns false and never calls the
  // completion.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "pomaru://a=1", "-https://x.test",
                          "https://x.test/a b", "https://x.test/\n--help", "tel://10086", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(opener.open(url, [](const Result<void>&) { ADD_FAILURE() << "a refused address has no outcome"; }));
  }
  // Scheme matching ignores case.
  EXPECT_TRUE(DesktopUrlOpener::isWebAddress("HTTP://X.test/App"));
  // The predicate never holds, so this just gives a wrongly started handler 0.2 seconds to write
  // its file.
  RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_FALSE(fs::exists(handler.arguments())) << "the handler never ran";
}

TEST(DesktopUrlOpenerTest, NoHandlerOrAFailingOneIsReported) {
  // With no program at the path, open fails at once and the completion must never run.
  const DesktopUrlOpener missing("/nonexistent/xdg-open");
  EXPECT_FALSE(
      missing.open("https://dl.test/app", [](const Result<void>&) { ADD_FAILURE() << "answered at once instead"; }));

  FakeHandler failing(3);
  std::optional<Result<void>> handled;
  ASSERT_TRUE(DesktopUrlOpener(failing.path()).open("https://dl.test/app", [&](const Result<void>& outcome) {
    handled = outcome;
  }));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return handled.has_value(); }, 5)) << "told on the main thread";
  ASSERT_FALSE(*handled);
  EXPECT_EQ(handled->error().domain, DesktopUrlOpener::errorDomain);
  // The script's exit status 3 comes back as the error code under the opener's own domain.
  EXPECT_EQ(handled->error().code, 3);
}

}  // namespace
}  // namespace kit
