#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace kit {

// Values under text keys, kept in one JSON file (mode 0600). Every change is written at once and
// atomically. A file that cannot be read or parsed is moved aside, logged, and the defaults start
// empty. Safe from any thread.
class UserDefaults {
 public:
  // Follows AppPaths: "<preferences>/<bundle identifier>.json". Changing the home folder re-points
  // it (the same object) at the new file.
  static UserDefaults& standard();

  explicit UserDefaults(std::filesystem::path file);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // Null when absent.
  Value object(const std::string& key) const;
  // A null value removes the key.
  void set(const std::string& key, Value value);
  void remove(const std::string& key);
  // Every key and value, as one dictionary.
  Value dictionaryRepresentation() const;

  // Writes again if an earlier write failed: success when the file holds every change.
  Result<void> synchronize();

  std::filesystem::path file() const;

 private:
  void load();
  void pointAt(std::filesystem::path file);
  // A failed write keeps the change in memory (dirty_) for synchronize to write again.
  Result<void> write();

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  Value values_;
  bool dirty_ = false;
};

}  // namespace kit
