/*
 * Runs loopback load as threads released together by a latch, each sending keep-alive POSTs
 * through cpp-httplib and tallying its own answers, failures and latencies. The tallies are merged
 * under a mutex into one LoadFigures as each thread ends, and percentiles are ranked from the
 * merged latencies afterwards.
 */
#include "bench/server/LoadClients.h"

#include <algorithm>
#include <cmath>
#include <latch>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

double millisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::unique_ptr<httplib::Client> clientFor(const LoadRequest& request, std::chrono::milliseconds deadline) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", request.port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  // Timeouts take whole seconds, so the deadline is truncated and one added: 5000 ms gives 6 s,
  // 500 ms gives 1 s, never 0.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(deadline).count() + 1;
  client->set_connection_timeout(seconds);
  client->set_read_timeout(seconds);
  return client;
}

// What one client thread saw, merged into the run's figures once it is done.
struct ClientTally {
  int answered = 0;
  int failed = 0;
  std::vector<double> latenciesMs;
};

// Starts `clients` threads together; each runs `body(tally, start)` and hands its tally back.
template <typename Body>
LoadFigures runClients(int clients, Body body) {
  // Counts every worker plus the calling thread, so no worker begins before start has been
  // written.
  std::latch ready(clients + 1);
  std::mutex mutex;
  LoadFigures figures;
  SteadyClock::time_point start;
  std::vector<std::thread> threads;
  threads.reserve(clients);
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&] {
      ClientTally tally;
      ready.arrive_and_wait();
      body(tally, start);
      std::lock_guard lock(mutex);
      figures.answered += tally.answered;
      figures.failed += tally.failed;
      figures.latenciesMs.insert(figures.latenciesMs.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    });
  }
  start = SteadyClock::now();  // written before the latch opens, so every thread reads it after
  ready.arrive_and_wait();
  for (auto& thread : threads) thread.join();
  // Runs from the release to the last join, so it covers the slowest client's whole run.
  figures.seconds = millisecondsSince(start) / 1000;
  return figures;
}

// Sends one request and records how it went; answers whether it was answered with 200.
bool sendOne(httplib::Client& client, const LoadRequest& request, ClientTally& tally,
             SteadyClock::time_point measuredFrom) {
  const auto result = client.Post(request.path, request.body, "application/x-www-form-urlencoded");
  if (!result || result->status != 200) {
    ++tally.failed;
    return false;
  }
  ++tally.answered;
  // measuredFrom is taken just before each Post in sustainedLoad, so each latency covers one
  // request, not the run.
  tally.latenciesMs.push_back(millisecondsSince(measuredFrom));
  return true;
}

}  // namespace

double LoadFigures::latencyPercentileMs(double fraction) const {
  if (latenciesMs.empty()) return 0;
  std::vector<double> sorted = latenciesMs;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  // Nearest rank: with 10 latencies and 0.99, rank is ceil(9.9) = 10, the largest; the clamp makes
  // a fraction of 0 pick the smallest and one above 1 the largest.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

LoadFigures sustainedLoad(const LoadRequest& request, int clients, int requestsPerClient,
                          std::chrono::milliseconds deadline) {
  return runClients(clients, [&](ClientTally& tally, SteadyClock::time_point start) {
    const auto stopAt = start + deadline;
    const auto client = clientFor(request, deadline);
    for (int i = 0; i < requestsPerClient && SteadyClock::now() < stopAt; ++i) {
      // A failure ends this client's run, so failed grows by at most one per client in a run.
      if (!sendOne(*client, request, tally, SteadyClock::now())) break;
    }
  });
}

}  // namespace bench
