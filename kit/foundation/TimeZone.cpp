/*
 * Keeps one process-wide chosen zone id behind a mutex. defaultId answers the chosen id when one
 * is set. Otherwise it asks ICU for the host zone on each call and converts ICU's UTF-16 id to
 * UTF-8.
 */
#include "kit/foundation/TimeZone.h"

#include <memory>
#include <mutex>

#include "kit/foundation/IcuSupport.h"

namespace kit {

namespace {

struct DefaultZone {
  std::mutex mutex;
  std::string chosen;  // empty: ask the system
};

DefaultZone& defaultZone() {
  // The zone is built on first use, so it exists before any caller can lock its mutex.
  static DefaultZone zone;
  return zone;
}

}  // namespace

std::string TimeZone::defaultId() {
  {
    std::lock_guard lock(defaultZone().mutex);
    // The id is copied out while the lock is held, so a concurrent setDefaultId cannot change it
    // mid-read.
    if (!defaultZone().chosen.empty()) return defaultZone().chosen;
  }
  // ICU reads $TZ, then /etc/localtime.
  const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  host->getID(id);
  return icu_support::toUtf8(id);
}

void TimeZone::setDefaultId(std::string id) {
  std::lock_guard lock(defaultZone().mutex);
  defaultZone().chosen = std::move(id);
}

bool TimeZone::hasChosenId() {
  std::lock_guard lock(defaultZone().mutex);
  return !defaultZone().chosen.empty();
}

}  // namespace kit
