#include <csignal>
#include <cstdio>
#include <iostream>

#include "server/LaunchOptions.h"
#include "server/SchoolService.h"

int main(int argc, char** argv) {
  std::string error;
  const auto launch = school::LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!launch) {
    std::cerr << error << "\n" << school::LaunchOptions::usage() << std::endl;
    return 2;
  }
  auto settings = school::SchoolSettings::fromFile(launch->configFile, error);
  if (!settings) {
    std::cerr << error << std::endl;
    return 1;
  }
  const int port = launch->port.value_or(settings->defaultPort);

  // Every thread started from here on inherits the blocked signals, so only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  school::SchoolService::Options options;
  options.settings = std::move(*settings);
  options.dataFolder = launch->dataFolder;
  auto service = school::SchoolService::create(std::move(options), error);
  if (!service) {
    std::cerr << error << std::endl;
    return 1;
  }
  const auto bound = service->start(port);
  if (!bound) {
    std::cerr << "cannot listen on 127.0.0.1:" << port << std::endl;
    return 1;
  }
  std::cout << "listening on 127.0.0.1:" << *bound << std::endl;

  int signal = 0;
  sigwait(&stopSignals, &signal);
  service->stop();
  return 0;
}
