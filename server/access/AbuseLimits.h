#pragma once

#include <cstddef>
#include <cstdint>

#include "server/http/GateLimits.h"

namespace school {

// Failures one key (an account, a phone number, a client address) may have: after a few, each
// further try waits a pause after the last failure; after more, the key is locked for a while.
// A count of 0 turns that step off.
struct FailurePolicy {
  int failuresBeforePause = 0;
  double pauseSeconds = 0;
  int failuresBeforeLock = 0;
  double lockSeconds = 0;
};

// How often one key may be sent something (a reset code): so many an hour, with a pause between.
struct SendPolicy {
  int perHour = 0;
  double secondsBetween = 0;
};

// The service's limits against abuse. Tests shrink them; the defaults are the production ones.
struct AbuseLimits {
  GateLimits gate;
  std::size_t apiWorkerThreads = 16;

  // Wrong passwords: per account, per device and per client address over all accounts. A school's
  // parents often share one address (its Wi-Fi, a carrier's gateway): its limit is set for a
  // school's worth of people, and the account's and the device's do the rest.
  FailurePolicy loginPerAccount{3, 30, 10, 15 * 60};
  FailurePolicy loginPerDevice{0, 0, 20, 15 * 60};
  FailurePolicy loginPerClient{0, 0, 500, 15 * 60};

  // Password-reset codes: sending, and wrong codes per phone number over all its codes.
  SendPolicy resetCodesPerPhone{3, 60};
  SendPolicy resetCodesPerClient{100, 0};  // shared by a school's parents, as above
  FailurePolicy resetGuessesPerPhone{0, 0, 10, 24 * 3600};

  // Crash reports: a report's size, and how many one device may leave a day.
  std::size_t clientReportLimitBytes = 128 * 1024;
  int clientReportsPerDevicePerDay = 20;

  // Decoded pixels an image may cost when the image host resizes it.
  std::uint64_t imageDecodeBudgetBytes = 64ull * 1024 * 1024;
};

}  // namespace school
