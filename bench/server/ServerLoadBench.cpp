// The school service under many loopback clients, each figure beside a bare cpp-httplib handler
// measured in the same round, so that both see the same machine load. Goals: a signed request at
// 64 clients at least 0.5 of the bare rate, flat as stored logins grow; 200 connections opened at
// once answered with a 99th percentile under 100 ms; a thousand held long polls costing the API
// nothing. The bare handler keeps each client's connection and a worker thread with it, so past
// its eight threads its rate falls with the number of clients; the service keeps connections in
// its gate, where an idle one costs a buffer, and answers the API on the gate's own threads.
#include <benchmark/benchmark.h>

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
#include "bench/server/LayerServer.h"
#include "bench/server/LoadClients.h"
#include "bench/server/LoadedSchool.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kLookupPath = "/EaseMob/Index/info";
constexpr const char* kVersionPath = "/Mobilev4/Version";
constexpr int kRequestsPerRound = 2000;
constexpr auto kRoundTime = 5s;
constexpr int kBurstClients = 200;
constexpr int kHeldPolls = 1000;
constexpr int kHeldPollClients = 8;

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

std::optional<bench::LoadedSchool> startSchool(benchmark::State& state, int storedSessions) {
  try {
    return std::make_optional<bench::LoadedSchool>(storedSessions);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return std::nullopt;
  }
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
  const std::string token = school->relayToken();
  const std::string pollTarget = token.empty() ? "" : school->relayPollTarget(token);
  if (pollTarget.empty()) return state.SkipWithError("no relay login");
  bench::BareServer bare;
  const std::string body = school->signedLookupBody();
  const bench::LoadRequest schoolRequest{school->port(), kLookupPath, body};
  const bench::LoadRequest bareRequest{bare.port(), kLookupPath, body};
  const bench::HeldPolls polls(school->port(), pollTarget, token, kHeldPolls);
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
