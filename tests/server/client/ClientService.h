#pragma once

#include <filesystem>
#include <memory>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Value.h"
#include "server/SchoolService.h"

namespace client_test {

// The school service of this test program: in-process on a free loopback port, over a fresh copy
// of the demo data, on a manual clock, giving tokens a lifetime of one minute so that a test can
// let one expire.
//
// It is made on first use and lives until the program ends. The application's client keeps its
// connections alive in kit/net's network thread, and a service stopped while a connection idles
// waits out its keep-alive time-out (seconds per test). Made before the first request, this
// service is destroyed after the network thread (statics end in reverse order), which closes the
// connections first.
class ClientService {
 public:
  static constexpr double kTokenLifetimeSeconds = 60;

  static ClientService& shared();

  ~ClientService();
  ClientService(const ClientService&) = delete;
  ClientService& operator=(const ClientService&) = delete;

  // The application's settings, pointing at this service.
  const kit::Value& settingsDocument() const { return settings_; }
  kit::ManualClock& clock() { return *clock_; }
  // Where the service keeps its data files, for tests that check what it stored.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // The service's messaging relay, for tests that read what it delivered.
  school::Relay& relay() const { return *service_->relay(); }

 private:
  ClientService();

  std::filesystem::path dataFolder_;
  std::shared_ptr<kit::ManualClock> clock_;
  std::unique_ptr<school::SchoolService> service_;
  kit::Value settings_;
};

}  // namespace client_test
