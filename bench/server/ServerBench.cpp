// Requests per second of "/Version" on the school service over loopback, measured beside a
// trivial cpp-httplib handler in the same run. Goal: at least 0.8 of the trivial rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

#include "bench/server/BareServer.h"
#include "kit/foundation/Md5.h"
#include "kit/foundation/Uuid.h"
#include "server/SchoolService.h"

namespace {

school::SchoolSettings repositorySettings() {
  const char* resources = std::getenv("POMARU_RESOURCES");
  auto settings = school::SchoolSettings::fromFile(std::string(resources ? resources : "resources") + "/config.json");
  if (!settings) throw std::runtime_error(settings.error().description);
  return *settings;
}

// The version check's body as the application signs it.
std::string versionBody(const std::string& accountSalt) {
  const std::string a = kit::md5Hex("key=" + accountSalt + "&app_type=ios");
  const std::string b = kit::md5Hex(a + accountSalt);
  return "app_type=ios&sign=" + a.substr(3, 10) + b.substr(13, 10);
}

// Runs count requests on a kept-alive connection and answers requests per second.
double requestsPerSecond(httplib::Client& client, const std::string& body, int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    const auto result = client.Post("/Mobilev4/Version", body, "application/x-www-form-urlencoded");
    if (!result || result->status != 200) throw std::runtime_error("request failed");
  }
  return count / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void BM_VersionBesideTrivialHandler(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("pomaru-school-bench-" + kit::Uuid().uuidString());
  school::SchoolService::Options options;
  options.settings = repositorySettings();
  options.dataFolder = folder;
  options.log = [](const std::string&) {};  // lines are still made; only the writing is left out
  const std::string body = versionBody(options.settings.accountSalt);
  auto created = school::SchoolService::create(std::move(options));
  if (!created) {
    state.SkipWithError(created.error().description.c_str());
    return;
  }
  auto service = std::move(created).value();
  const auto port = service->start(0);
  bench::BareServer trivial;

  httplib::Client schoolClient("127.0.0.1", *port);
  httplib::Client trivialClient("127.0.0.1", trivial.port());
  schoolClient.set_keep_alive(true);
  schoolClient.set_tcp_nodelay(true);
  trivialClient.set_keep_alive(true);
  trivialClient.set_tcp_nodelay(true);

  constexpr int kBatch = 200;
  std::vector<double> schoolRates;
  std::vector<double> trivialRates;
  std::vector<double> ratios;
  for (auto _ : state) {
    // Interleaved batches, so both see the same machine load; medians, so a burst of load from
    // elsewhere does not decide the figure.
    trivialRates.push_back(requestsPerSecond(trivialClient, body, kBatch));
    schoolRates.push_back(requestsPerSecond(schoolClient, body, kBatch));
    ratios.push_back(schoolRates.back() / trivialRates.back());
  }
  state.counters["version_rps"] = median(schoolRates);
  state.counters["trivial_rps"] = median(trivialRates);
  state.counters["ratio"] = median(ratios);

  service.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_VersionBesideTrivialHandler)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
