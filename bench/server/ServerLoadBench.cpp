// The school service under many loopback clients, each figure beside a bare cpp-httplib handler
// measured in the same round, so that both see the same machine load. Goals: a signed request at
// 64 clients at least 0.5 of the bare rate, flat as stored logins grow; 200 connections opened at
// once answered with a 99th percentile under 100 ms; a thousand held long polls costing the API
// nothing; ten thousand from several addresses leaving it at least half its unloaded rate. The bare handler keeps each
// client's connection and a worker thread with it, so past its eight threads its rate falls with the number of clients;
// the service keeps connections in its gate, where an idle one costs a buffer, and answers the API on the gate's own
// threads.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/BareServer.h"
#include "bench/server/ConnectionBurst.h"
#include "bench/server/HeldPolls.h"
#include "bench/server/HeldPollsProcess.h"
#include "bench/server/LayerServer.h"
#include "bench/server/LoadClients.h"
#include "bench/server/LoadedSchool.h"
#include "bench/server/OpenFileLimit.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kLookupPath = "/EaseMob/Index/info";
constexpr const char* kVersionPath = "/Mobilev4/Version";
constexpr int kRequestsPerRound = 2000;
constexpr auto kRoundTime = 5s;
constexpr int kBurstClients = 200;
constexpr int kHeldPolls = 1000;
constexpr int kHeldPollClients = 8;
constexpr int kManyHeldPolls = 10000;
// Descriptors the process needs beside the polls: the service's files, threads and the API's clients.
constexpr std::size_t kFilesBesidePolls = 1024;
// The clients the many polls come from, as the phones of several schools would.
const std::vector<std::string> kPollAddresses = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5",
                                                 "127.0.0.6", "127.0.0.7", "127.0.0.8", "127.0.0.9"};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The machine's load over the last minute, reported with each figure.
double loadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = 0;
  file >> load;
  return load;
}

// Ten thousand polls, or as many as the open-file limit leaves room for beside the service's own files.
int manyHeldPollsWanted() {
  const std::size_t fileLimit = bench::raiseOpenFileLimit();
  return static_cast<int>(
      std::min<std::size_t>(kManyHeldPolls, fileLimit > kFilesBesidePolls ? fileLimit - kFilesBesidePolls : 0));
}

std::optional<bench::LoadedSchool> startSchool(benchmark::State& state, int storedSessions) {
  try {
    return std::make_optional<bench::LoadedSchool>(storedSessions);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return std::nullopt;
  }
}

// What the benchmark's held long polls send: a relay login, and a target held until a message comes.
struct HeldPoll {
  std::string token;
  std::string target;
};

// The school's held poll; none, and the benchmark skipped, when the school gave no relay login.
std::optional<HeldPoll> heldPollOf(benchmark::State& state, const bench::LoadedSchool& school) {
  HeldPoll poll{school.relayToken(), ""};
  if (!poll.token.empty()) poll.target = school.relayPollTarget(poll.token);
  if (poll.target.empty()) {
    state.SkipWithError("no relay login");
    return std::nullopt;
  }
  return poll;
}

void BM_SignedLookupBesideBareHandler(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  auto school = startSchool(state, static_cast<int>(state.range(1)));
  if (!school) return;
  bench::BareServer bare;
  const std::string body = school->signedLookupBody();
  const bench::LoadRequest schoolRequest{school->port(), kLookupPath, body};
  const bench::LoadRequest bareRequest{bare.port(), kLookupPath, body};
  const int perClient = std::max(1, kRequestsPerRound / clients);

  std::vector<double> schoolRates, bareRates, ratios;
  int failed = 0;
  for (auto _ : state) {
    const auto bareFigures = bench::sustainedLoad(bareRequest, clients, perClient, kRoundTime);
    const auto schoolFigures = bench::sustainedLoad(schoolRequest, clients, perClient, kRoundTime);
    bareRates.push_back(bareFigures.requestsPerSecond());
    schoolRates.push_back(schoolFigures.requestsPerSecond());
    ratios.push_back(schoolRates.back() / std::max(1.0, bareRates.back()));
    failed += schoolFigures.failed;
  }
  state.counters["school_rps"] = median(schoolRates);
  state.counters["bare_rps"] = median(bareRates);
  state.counters["ratio"] = median(ratios);
  state.counters["failed"] = failed;
  state.counters["load"] = loadAverage();
}
BENCHMARK(BM_SignedLookupBesideBareHandler)
    ->ArgNames({"clients", "sessions"})
    ->ArgsProduct({{1, 8, 64}, {0, 12900}})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BurstOfConnections(benchmark::State& state) {
  auto school = startSchool(state, 0);
  if (!school) return;
  bench::BareServer bare;
  const std::string body = school->versionBody();
  const bench::LoadRequest schoolRequest{school->port(), kVersionPath, body};
  const bench::LoadRequest bareRequest{bare.port(), kVersionPath, body};

  std::vector<double> schoolP99, bareP99;
  int failed = 0;
  for (auto _ : state) {
    const auto bareFigures = bench::burstOfConnections(bareRequest, kBurstClients, kRoundTime);
    const auto schoolFigures = bench::burstOfConnections(schoolRequest, kBurstClients, kRoundTime);
    bareP99.push_back(bareFigures.latencyPercentileMs(0.99));
    schoolP99.push_back(schoolFigures.latencyPercentileMs(0.99));
    failed += schoolFigures.failed;
  }
  state.counters["school_p99_ms"] = median(schoolP99);
  state.counters["bare_p99_ms"] = median(bareP99);
  state.counters["failed"] = failed;
  state.counters["load"] = loadAverage();
}
// A thousand long polls held while the signed request runs at eight clients: the polls may cost
// the API nothing. Reports how many polls are still held at the end, and the request's rate
// beside the bare handler's.
void BM_SignedLookupBesideHeldPolls(benchmark::State& state) {
  auto school = startSchool(state, 0);
  if (!school) return;
  const auto poll = heldPollOf(state, *school);
  if (!poll) return;
  bench::BareServer bare;
  const std::string body = school->signedLookupBody();
  const bench::LoadRequest schoolRequest{school->port(), kLookupPath, body};
  const bench::LoadRequest bareRequest{bare.port(), kLookupPath, body};
  const bench::HeldPolls polls(school->port(), poll->target, poll->token, kHeldPolls);
  std::this_thread::sleep_for(500ms);  // the polls reach the service

  std::vector<double> schoolRates, bareRates, ratios;
  int failed = 0;
  for (auto _ : state) {
    const auto bareFigures =
        bench::sustainedLoad(bareRequest, kHeldPollClients, kRequestsPerRound / kHeldPollClients, kRoundTime);
    const auto schoolFigures =
        bench::sustainedLoad(schoolRequest, kHeldPollClients, kRequestsPerRound / kHeldPollClients, kRoundTime);
    bareRates.push_back(bareFigures.requestsPerSecond());
    schoolRates.push_back(schoolFigures.requestsPerSecond());
    ratios.push_back(schoolRates.back() / std::max(1.0, bareRates.back()));
    failed += schoolFigures.failed;
  }
  state.counters["polls_opened"] = polls.opened();
  state.counters["polls_held"] = polls.opened() - polls.answered();
  state.counters["school_rps"] = median(schoolRates);
  state.counters["bare_rps"] = median(bareRates);
  state.counters["ratio"] = median(ratios);
  state.counters["failed"] = failed;
  state.counters["load"] = loadAverage();
}
BENCHMARK(BM_SignedLookupBesideHeldPolls)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Ten thousand long polls held from several client addresses while the signed request runs at
// eight clients: the API keeps at least half the rate it has without them. The polls' own ends are
// held by a child process, so only the service's ends count against this process's open-file
// limit; the polls stop short of ten thousand only where that limit would be passed
// (polls_wanted). Reports how many were opened and are still held at the end, and the request's
// rate beside its own rate measured before the polls came.
void BM_SignedLookupBesideTenThousandHeldPolls(benchmark::State& state) {
  const int wanted = manyHeldPollsWanted();
  auto school = startSchool(state, 0);
  if (!school) return;
  const auto poll = heldPollOf(state, *school);
  if (!poll) return;
  const bench::LoadRequest request{school->port(), kLookupPath, school->signedLookupBody()};
  const int perClient = kRequestsPerRound / kHeldPollClients;

  std::vector<double> unloadedRates;
  for (int round = 0; round < 3; ++round) {
    unloadedRates.push_back(bench::sustainedLoad(request, kHeldPollClients, perClient, kRoundTime).requestsPerSecond());
  }
  const double unloadedRate = median(unloadedRates);
  const bench::HeldPollsProcess polls(school->port(), poll->target, poll->token, wanted, kPollAddresses);
  std::this_thread::sleep_for(1s);  // the polls reach the service

  std::vector<double> rates;
  int failed = 0;
  for (auto _ : state) {
    const auto figures = bench::sustainedLoad(request, kHeldPollClients, perClient, kRoundTime);
    rates.push_back(figures.requestsPerSecond());
    failed += figures.failed;
  }
  state.counters["polls_wanted"] = wanted;
  state.counters["polls_opened"] = polls.opened();
  state.counters["polls_held"] = polls.opened() - polls.answered();
  state.counters["unloaded_rps"] = unloadedRate;
  state.counters["school_rps"] = median(rates);
  state.counters["ratio"] = median(rates) / std::max(1.0, unloadedRate);
  state.counters["failed"] = failed;
  state.counters["load"] = loadAverage();
}
BENCHMARK(BM_SignedLookupBesideTenThousandHeldPolls)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The process's resident memory, in bytes.
double residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}

// What each held long poll costs the service's memory: the process's resident memory before and
// while ten thousand polls are held (their client ends live in a child process). Once per process:
// a second round would reuse what the first freed; run the program again for more rounds, and for
// each case alone (--benchmark_filter=BM_MemoryOfTenThousandHeldPolls/kept_alive:1). Each poll
// comes on a new connection (kept_alive:0), as the application's client sends every request to the
// relay, or from a client that keeps its connections, after an answered poll (kept_alive:1) or
// after another request (kept_alive:2).
void BM_MemoryOfTenThousandHeldPolls(benchmark::State& state) {
  const int wanted = manyHeldPollsWanted();
  auto school = startSchool(state, 0);
  if (!school) return;
  const auto poll = heldPollOf(state, *school);
  if (!poll) return;
  const std::string answeredFirst[] = {"", school->relayAnsweredPollTarget(), school->relayGroupsTarget()};
  for (auto _ : state) {
    const double before = residentBytes();
    const double heapBefore = static_cast<double>(mallinfo2().uordblks);
    const bench::HeldPollsProcess polls(school->port(), poll->target, poll->token, wanted, kPollAddresses,
                                        answeredFirst[static_cast<std::size_t>(state.range(0))]);
    std::this_thread::sleep_for(2s);  // the polls reach the service
    const double during = residentBytes();
    state.counters["polls_opened"] = polls.opened();
    state.counters["polls_held"] = polls.opened() - polls.answered();
    state.counters["bytes_per_poll"] = polls.opened() > 0 ? (during - before) / polls.opened() : 0;
    // What the allocator handed out, the library's 32 KiB buffer among it: beside the resident
    // bytes, how much of that buffer a poll touches.
    state.counters["heap_bytes_per_poll"] =
        polls.opened() > 0 ? (static_cast<double>(mallinfo2().uordblks) - heapBefore) / polls.opened() : 0;
  }
}
BENCHMARK(BM_MemoryOfTenThousandHeldPolls)
    ->ArgNames({"kept_alive"})
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A trivial handler on cpp-httplib and on the service's HTTP layer, side by side in each round:
// what each library costs before any of the service's work.
void BM_TrivialHandlerOnEachLibrary(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  bench::BareServer bare;
  const bench::LayerServer layer;
  const std::string body = "app_type=ios";
  const bench::LoadRequest bareRequest{bare.port(), kVersionPath, body};
  const bench::LoadRequest layerRequest{layer.port(), kVersionPath, body};
  const int perClient = std::max(1, kRequestsPerRound / clients);
  std::vector<double> bareRates, layerRates;
  int failed = 0;
  for (auto _ : state) {
    bareRates.push_back(bench::sustainedLoad(bareRequest, clients, perClient, kRoundTime).requestsPerSecond());
    const auto layerFigures = bench::sustainedLoad(layerRequest, clients, perClient, kRoundTime);
    layerRates.push_back(layerFigures.requestsPerSecond());
    failed += layerFigures.failed;
  }
  state.counters["bare_rps"] = median(bareRates);
  state.counters["layer_rps"] = median(layerRates);
  state.counters["failed"] = failed;
  state.counters["load"] = loadAverage();
}
BENCHMARK(BM_TrivialHandlerOnEachLibrary)
    ->ArgNames({"clients"})
    ->Args({1})
    ->Args({8})
    ->Args({64})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BurstOfConnections)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
