#pragma once

#include <chrono>
#include <string>
#include <vector>

// Loopback load for the service benchmarks: a number of clients, each on a thread of its own,
// posting one form body to one path. Every run is bounded in requests and in time.
namespace bench {

struct LoadRequest {
  int port = 0;
  std::string path;
  std::string body;
};

struct LoadFigures {
  int answered = 0;  // answers with status 200
  int failed = 0;
  double seconds = 0;
  std::vector<double> latenciesMs;  // one per answered request

  double requestsPerSecond() const { return seconds > 0 ? answered / seconds : 0; }
  // The latency below which `fraction` of the answers came (0.99 for the 99th percentile).
  double latencyPercentileMs(double fraction) const;
};

// Each client keeps its connection alive where the server allows it and sends up to
// `requestsPerClient` requests, stopping early at `deadline`.
LoadFigures sustainedLoad(const LoadRequest& request, int clients, int requestsPerClient,
                          std::chrono::milliseconds deadline);

}  // namespace bench
