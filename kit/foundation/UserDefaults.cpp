/*
 * Holds user settings as one JSON object in memory, loaded from a single file and rewritten whole
 * after each change. The public methods lock mutex_, while load, write and pointAt expect the
 * caller to hold it. A failed write sets dirty_, and synchronize or a later pointAt tries again. A
 * file that is unreadable or not a JSON object is moved aside and the values start empty.
 */
#include "kit/foundation/UserDefaults.h"

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PosixError.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

fs::path standardFile() { return AppPaths::preferences() / (Bundle::bundleIdentifier() + ".json"); }

}  // namespace

UserDefaults& UserDefaults::standard() {
  // The object is built once with the path at the first call. Every call then re-points it in case
  // the preferences folder or bundle identifier changed, and pointAt does nothing when the path is
  // the same.
  static UserDefaults defaults(standardFile());
  defaults.pointAt(standardFile());
  return defaults;
}

UserDefaults::UserDefaults(fs::path file) : file_(std::move(file)) {
  std::lock_guard lock(mutex_);
  load();
}

void UserDefaults::pointAt(fs::path file) {
  std::lock_guard lock(mutex_);
  if (file == file_) return;
  // Unsaved changes go to the old file before switching. A failure only logs, and the new file's
  // contents replace them.
  if (dirty_) (void)write();
  file_ = std::move(file);
  load();
}

void UserDefaults::load() {
  // The values are reset first, so every failure path below ends with an empty, clean dictionary.
  values_ = Value::object();
  dirty_ = false;
  const auto contents = readFileOrError(file_);
  if (!contents) {
    // A missing file is the normal first run: the values start empty, with no log and no move.
    if (isPosixError(contents.error(), std::errc::no_such_file_or_directory)) return;
    log("UserDefaults: cannot read ", file_.string(), " (", contents.error().description, ")");
  } else {
    // With exceptions off, bad JSON yields a discarded value rather than a throw. It fails the
    // object test below, as valid JSON that is an array or a number does.
    Value parsed = Value::parse(contents->begin(), contents->end(), nullptr, false);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
      return;
    }
    log("UserDefaults: ", file_.string(), " is not a dictionary of values");
  }
  // Keep the damaged file for inspection; start empty rather than fail.
  if (const auto aside = moveAside(file_)) {
    log("UserDefaults: moved it to ", aside->string(), "; starting empty");
  } else {
    log("UserDefaults: could not move it aside (", aside.error().description, "); starting empty");
  }
}

Value UserDefaults::object(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  return found == values_.end() ? Value() : *found;
}

void UserDefaults::set(const std::string& key, Value value) {
  // A null Value means remove, so object() cannot tell a null set from an absent key.
  if (value.is_null()) {
    remove(key);
    return;
  }
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  // Setting an equal value skips the disk write.
  if (found != values_.end() && *found == value) return;
  values_[key] = std::move(value);
  (void)write();
}

void UserDefaults::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  // erase answers 0 for an absent key, and then nothing is written.
  if (values_.erase(key) == 0) return;
  (void)write();
}

Value UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  return values_;
}

Result<void> UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  if (!dirty_) return {};
  return write();
}

fs::path UserDefaults::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

Result<void> UserDefaults::write() {
  // Bytes that are not UTF-8 become U+FFFD rather than making the whole file unwritable.
  const std::string text = values_.dump(2, ' ', false, Value::error_handler_t::replace);
  auto written = writeFileAtomically(file_, text);
  if (!written)
    log("UserDefaults: cannot write ", file_.string(), " (", written.error().description, "); kept in memory");
  // Only a successful write clears dirty_, so synchronize keeps retrying until the file holds
  // every change.
  dirty_ = !written;
  return written;
}

}  // namespace kit
