/*
 * Parses the launch options and loads the settings from the config file. It then blocks SIGINT and
 * SIGTERM, creates and starts the service, and prints where it listens. Finally it waits for one
 * of those signals and stops the service. Bad options exit with 2; failing settings, creation or
 * binding exit with 1.
 */
#include <csignal>
#include <cstdio>
#include <iostream>

#include "server/LaunchOptions.h"
#include "server/SchoolService.h"

int main(int argc, char** argv) {
  const auto launch = school::LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!launch) {
    std::cerr << launch.error().description << "\n" << school::LaunchOptions::usage() << std::endl;
    return 2;
  }
  auto settings = school::SchoolSettings::fromFile(launch->configFile);
  if (!settings) {
    std::cerr << settings.error().description << std::endl;
    return 1;
  }
  // A port given at launch overrides the default from the settings.
  const int port = launch->port.value_or(settings->defaultPort);

  // Every thread started from here on inherits the blocked signals, so only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before the service is created, so that threads started by create and start inherit the
  // mask.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  school::SchoolService::Options options;
  options.settings = std::move(*settings);
  options.dataFolder = launch->dataFolder;
  options.demoMessages = launch->demoMessages;
  auto created = school::SchoolService::create(std::move(options));
  if (!created) {
    std::cerr << created.error().description << std::endl;
    return 1;
  }
  const auto service = std::move(created).value();
  const auto bound = service->start(port);
  if (!bound) {
    std::cerr << "cannot listen on 127.0.0.1:" << port << std::endl;
    return 1;
  }
  // The cloud's line first: whoever reads the log has both once the service's line shows.
  if (const auto cloudPort = service->cameraCloudPort())
    std::cout << "camera cloud on 127.0.0.1:" << *cloudPort << "\n";
  std::cout << "listening on 127.0.0.1:" << *bound << std::endl;

  int signal = 0;
  // Blocks until SIGINT or SIGTERM arrives. No handler runs, so the shutdown happens here on the
  // main thread.
  sigwait(&stopSignals, &signal);
  service->stop();
  return 0;
}
