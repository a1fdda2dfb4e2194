/*
 * Keeps generic password items in one JSON file. Every call reads the whole file under a
 * process-wide mutex, and changes write it back atomically. A missing file reads as empty. A
 * damaged file makes reads answer nothing, and it is moved aside before a change starts again from
 * an empty object.
 */
#include "kit/foundation/Keychain.h"

#include <cstdlib>
#include <mutex>

#include "kit/foundation/Base64.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PosixError.h"
#include "kit/foundation/Value.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

// Read-modify-write of the item file is one step for the whole process.
std::mutex& fileMutex() {
  static std::mutex mutex;
  return mutex;
}

// The stored items, keyed "service" → "account" → base64 secret; empty when there is no file yet.
// Nothing when the file exists but cannot be used.
std::optional<Value> readItems(const fs::path& file) {
  const auto contents = readFileOrError(file);
  if (!contents) {
    // Only a missing file counts as empty; any other read error answers nothing, just as a damaged
    // file does.
    if (isPosixError(contents.error(), std::errc::no_such_file_or_directory)) return Value::object();
    log("Keychain: cannot read ", file.string(), " (", contents.error().description, ")");
    return std::nullopt;
  }
  Value items = Value::parse(contents->begin(), contents->end(), nullptr, false);
  // Bad JSON parses to a discarded value; both that and valid JSON that is not an object, such as
  // an array, count as damaged.
  if (!items.is_object()) {
    log("Keychain: ", file.string(), " is damaged");
    return std::nullopt;
  }
  return items;
}

// Items to change: a damaged file is moved aside first so that no secret in it is overwritten.
Result<Value> itemsForChange(const fs::path& file) {
  if (auto items = readItems(file)) return std::move(*items);
  // If the rename fails, that failure is answered and nothing is written.
  const auto aside = KIT_TRY(moveAside(file));
  log("Keychain: moved the damaged file to ", aside.string());
  return Value::object();
}

Result<void> writeItems(const fs::path& file, const Value& items) {
  auto written = writeFileAtomically(file, items.dump());
  if (!written) log("Keychain: cannot write ", file.string(), " (", written.error().description, ")");
  return written;
}

}  // namespace

Keychain Keychain::standard() { return Keychain(defaultFile()); }

fs::path Keychain::defaultFile() {
  // Each variable counts only when it is set and non-empty; without HOME the path is relative to
  // the working directory.
  if (const char* file = std::getenv("POMARU_KEYCHAIN"); file && *file) return file;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return fs::path(config) / "pomaru" / "keychain.json";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".config" / "pomaru" / "keychain.json";
}

Keychain::Keychain(fs::path file) : file_(std::move(file)) {}

std::optional<Data> Keychain::password(const std::string& service, const std::string& account) const {
  std::lock_guard lock(fileMutex());
  const auto items = readItems(file_);
  if (!items) return std::nullopt;
  const auto serviceItems = items->find(service);
  // A missing service, a service that is not an object, or a secret that is not a string each
  // answer nothing.
  if (serviceItems == items->end() || !serviceItems->is_object()) return std::nullopt;
  const auto secret = serviceItems->find(account);
  if (secret == serviceItems->end() || !secret->is_string()) return std::nullopt;
  return base64Decode(secret->get<std::string>());
}

std::optional<std::string> Keychain::passwordString(const std::string& service, const std::string& account) const {
  const auto secret = password(service, account);
  if (!secret) return std::nullopt;
  return stringFromData(*secret);
}

Result<void> Keychain::setPassword(const std::string& service, const std::string& account, const Data& secret) {
  std::lock_guard lock(fileMutex());
  Value items = KIT_TRY(itemsForChange(file_));
  Value& serviceItems = items[service];
  // items[service] creates a missing entry; an entry that is not an object, such as "svc": 5,
  // becomes {} first.
  if (!serviceItems.is_object()) serviceItems = Value::object();
  serviceItems[account] = base64Encode(secret);
  return writeItems(file_, items);
}

Result<void> Keychain::setPassword(const std::string& service, const std::string& account, const std::string& secret) {
  // Takes no lock itself: the Data overload does, and one thread cannot lock a std::mutex twice.
  return setPassword(service, account, dataFromString(secret));
}

Result<void> Keychain::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(fileMutex());
  Value items = KIT_TRY(itemsForChange(file_));
  const auto serviceItems = items.find(service);
  // When there is nothing to erase, the call still succeeds without rewriting the file; a damaged
  // file has already been moved aside by then.
  if (serviceItems == items.end() || !serviceItems->is_object() || serviceItems->erase(account) == 0) return {};
  // A service left with no accounts is dropped, so the file keeps no empty entries.
  if (serviceItems->empty()) items.erase(serviceItems);
  return writeItems(file_, items);
}

}  // namespace kit
