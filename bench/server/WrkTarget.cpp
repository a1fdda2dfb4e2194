// One server for an outside load tool (wrk) to measure, until it is told to stop (SIGINT, SIGTERM):
//   server_wrk_target bare|layer|school [threads]
// "bare" is libmicrohttpd alone, "layer" the service's HTTP layer with a handler that does nothing,
// "school" the seeded school service. Prints "port <n>", and for the school "signed <path> <body>":
// a signed request of a login of its own, to be posted as it stands.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/server/BareLibraryServer.h"
#include "bench/server/LayerServer.h"
#include "bench/server/LoadedSchool.h"

namespace {

sigset_t stopSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  return stops;
}

void waitForStop() {
  const sigset_t stops = stopSignals();
  int signal = 0;
  sigwait(&stops, &signal);
}

int serve(std::string_view kind, std::size_t threads) {
  if (kind == "bare") {
    const bench::BareLibraryServer server(threads);
    std::cout << "port " << server.port() << std::endl;
    waitForStop();
  } else if (kind == "layer") {
    const bench::LayerServer server(threads);
    std::cout << "port " << server.port() << std::endl;
    waitForStop();
  } else if (kind == "school") {
    const bench::LoadedSchool school(0);
    std::cout << "port " << school.port() << "\nsigned /EaseMob/Index/info " << school.signedLookupBody() << std::endl;
    waitForStop();
  } else {
    std::cerr << "usage: server_wrk_target bare|layer|school [threads]\n";
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Blocked before any thread starts, so that every thread leaves the stop to sigwait.
  const sigset_t stops = stopSignals();
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  if (argc < 2) return serve("", 0);
  // As many as the school service's API threads by default.
  const std::size_t threads = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 16;
  try {
    return serve(argv[1], threads);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
