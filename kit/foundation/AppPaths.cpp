/*
 * Resolves the application's folder tree from one home folder. A home chosen with setHome is kept
 * in a function-local static under a mutex and wins over the environment variables, which are read
 * afresh on every call. Every other folder is a fixed path below home() or library(), and
 * createFolders makes them in turn.
 */
#include "kit/foundation/AppPaths.h"

#include <cstdlib>
#include <mutex>

#include "kit/foundation/Bundle.h"
#include "kit/foundation/PrivateFiles.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

std::mutex& homeMutex() {
  static std::mutex mutex;
  return mutex;
}

// The folder chosen with setHome; empty when the environment decides.
fs::path& chosenHome() {
  static fs::path home;
  return home;
}

// Each variable counts only when it is set and non-empty; with no $HOME the tree goes under the
// working folder.
fs::path environmentHome() {
  if (const char* home = std::getenv("POMARU_HOME"); home && *home) return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "pomaru";
  const char* user = std::getenv("HOME");
  return fs::path(user && *user ? user : ".") / ".local" / "share" / "pomaru";
}

}  // namespace

fs::path AppPaths::home() {
  {
    std::lock_guard lock(homeMutex());
    if (!chosenHome().empty()) return chosenHome();
  }
  return environmentHome();
}

void AppPaths::setHome(fs::path folder) {
  std::lock_guard lock(homeMutex());
  chosenHome() = std::move(folder);
}

fs::path AppPaths::documents() { return home() / "Documents"; }
fs::path AppPaths::library() { return home() / "Library"; }
fs::path AppPaths::preferences() { return library() / "Preferences"; }
fs::path AppPaths::caches() { return library() / "Caches"; }
fs::path AppPaths::resources() { return Bundle::resourcePath(); }

Result<void> AppPaths::createFolders() {
  Result<void> created;
  for (const fs::path& folder : {home(), documents(), preferences(), caches()}) {
    // `created` starts as success and is replaced only while it still is one, so the first failure
    // is kept and the later folders are still tried.
    if (auto made = makePrivateFolder(folder); !made && created) created = std::move(made);
  }
  return created;
}

}  // namespace kit
