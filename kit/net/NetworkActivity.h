#pragma once

#include <cstddef>

#include "kit/net/UrlRequest.h"

namespace kit {

// The connections loading now: what the platform's network activity indicator showed. A program
// outside the process (a window test waiting for a screen's requests) can follow them through a
// file: when the environment variable `reportFileVariable` names one, every change rewrites it
// with a line "METHOD /path" per live connection, without host or query, so nothing a request
// carries is written. Without the variable nothing is. Main thread only, as the connections are.
class NetworkActivity {
 public:
  static constexpr const char* reportFileVariable = "POMARU_NETWORK_ACTIVITY_FILE";

  static std::size_t liveConnections();

 private:
  friend class UrlConnection;
  static void connectionStarted(const UrlRequest& request);
  static void connectionEnded(const UrlRequest& request);
};

}  // namespace kit
