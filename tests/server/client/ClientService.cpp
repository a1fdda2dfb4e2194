/*
 * Builds the one in-process school service the client tests talk to, and the application settings
 * that point at it. The constructor reads the shipped settings and shortens the token lifetime. It
 * then seeds a template data folder, copies it into a fresh temporary folder and starts the
 * service there on a port of its own choosing. Last, it writes that port into every base URL of
 * the settings. The destructor releases the service before it deletes the folder.
 */
#include "tests/server/client/ClientService.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "core/context/Settings.h"
#include "kit/foundation/Uuid.h"
#include "tests/server/SeededTemplate.h"

namespace client_test {

ClientService& ClientService::shared() {
  // A function-local static, so it is built on the first call and destroyed at program exit in
  // reverse order of construction.
  static ClientService service;
  return service;
}

ClientService::ClientService()
    : dataFolder_(std::filesystem::temp_directory_path() / ("pomaru-client-test-" + kit::Uuid().uuidString())),
      clock_(std::make_shared<kit::ManualClock>(1'700'000'000.0)) {
  // The settings the application and the service are shipped with.
  std::ifstream file(Settings::defaultPath());
  settings_ = kit::Value::parse(file, nullptr, false);
  // A file that is missing or does not parse to an object stops construction here.
  if (!settings_.is_object()) throw std::runtime_error("cannot read " + Settings::defaultPath());
  // Set before SchoolSettings is built from the document, so the service itself issues tokens of
  // this lifetime.
  settings_["server"]["token_lifetime_seconds"] = kTokenLifetimeSeconds;

  const auto settings = school::SchoolSettings::fromValue(settings_);
  if (!settings) throw std::runtime_error(settings.error().description);
  // Both services share these options, with the log and SMS output thrown away; only the folder
  // and the clock differ.
  const auto optionsFor = [&settings](const std::filesystem::path& folder, std::shared_ptr<kit::ManualClock> clock) {
    school::SchoolService::Options options;
    options.settings = *settings;
    options.dataFolder = folder;
    options.clock = std::move(clock);
    options.log = [](const std::string&) {};
    options.sms = [](const std::string&, const std::string&) {};
    return options;
  };
  // Seeded on a clock of its own that reads what this one reads now, so the copy is dated alike.
  const SeededTemplate seeded("client-service", [&](const std::filesystem::path& folder) {
    // The seeding service gets its own clock set to what clock_ reads now. Success is an empty
    // string and failure the error's description, and demo media is awaited so the copied folder
    // holds it.
    const auto created =
        school::SchoolService::create(optionsFor(folder, std::make_shared<kit::ManualClock>(clock_->now())));
    if (!created) return created.error().description;
    created.value()->waitForDemoMedia();
    return std::string();
  });
  // Copied before the live service is created, so that service opens over the seeded data.
  seeded.copyTo(dataFolder_);
  auto created = school::SchoolService::create(optionsFor(dataFolder_, clock_));
  if (!created) throw std::runtime_error(created.error().description);
  service_ = std::move(created).value();
  // Port 0 lets the service take a free port; no port means it did not start.
  const auto port = service_->start(0);
  if (!port) throw std::runtime_error("the school service did not start");

  const std::string base = "http://127.0.0.1:" + std::to_string(*port);
  settings_["api_base_url"] = base;
  settings_["image_base_url"] = base + settings->imagePrefix;
  settings_["object_store"]["endpoint"] = base + settings->objectStorePrefix;
  if (const auto cloudPort = service_->cameraCloudPort()) {
    settings_["camera_cloud"]["url"] = "http://127.0.0.1:" + std::to_string(*cloudPort) + settings->cameraCloudPrefix;
  }
}

ClientService::~ClientService() {
  // The service goes first, so it has stopped before its folder is removed. Removal errors are
  // ignored.
  service_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

}  // namespace client_test
