/*
 * Builds and runs the school HTTP service. create constructs it, opens its data, then installs
 * routes, and only after that may start bind a port. openData makes the data folder and opens the
 * database, stores, relay, keys and sessions, seeds demo data on a first start, and has every
 * subsystem open its tables. It then draws demo media on a background thread. installRoutes feeds
 * each subsystem's routes through the access guard and the API router into an HTTP router whose
 * fallback answers 404. The destructor runs stop.
 */
#include "server/SchoolService.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PrivateFiles.h"
#include "server/SchoolError.h"
#include "server/SchoolSubsystem.h"
#include "server/SchoolSubsystems.h"
#include "server/access/AccessGuard.h"
#include "server/access/RequestSigner.h"
#include "server/access/ServiceKey.h"
#include "server/account/SessionBook.h"
#include "server/camera/CameraSubsystem.h"
#include "server/http/GateLimits.h"
#include "server/http/HttpRouter.h"
#include "server/http/HttpServer.h"
#include "server/http/ServiceRefusal.h"
#include "server/media/MediaFolder.h"
#include "server/media/MediaLinks.h"
#include "server/media/UploadCredentials.h"
#include "server/relay/Relay.h"
#include "server/routing/ApiEndpoint.h"
#include "server/routing/ApiRouter.h"
#include "server/seed/SeedFile.h"
#include "server/seed/SeedPictures.h"
#include "server/seed/SeedVideos.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolStore.h"

namespace school {

// The path comes from the POMARU_SEED_FILE build definition.
std::filesystem::path SchoolService::defaultSeedFile() { return POMARU_SEED_FILE; }

// Options left empty get defaults: a log sink writing through kit::logLine, the system clock, and
// an SMS sender that only logs the text.
SchoolService::SchoolService(Options options)
    : options_(std::move(options)),
      log_(options_.log ? options_.log : RequestLog::Sink([](const std::string& line) { kit::logLine(line); })) {
  if (!options_.clock) options_.clock = std::make_shared<kit::SystemClock>();
  if (!options_.sms) {
    options_.sms = [](const std::string& tel, const std::string& message) { kit::log("SMS to ", tel, ": ", message); };
  }
}

SchoolService::~SchoolService() { stop(); }

kit::Result<std::unique_ptr<SchoolService>> SchoolService::create(Options options) {
  std::unique_ptr<SchoolService> service(new SchoolService(std::move(options)));
  // If openData fails, the partly built service is destroyed here, and its destructor's stop
  // checks each member before using it.
  KIT_TRY(service->openData());
  service->installRoutes();
  return service;
}

kit::Result<void> SchoolService::openData() {
  const auto& folder = options_.dataFolder;
  // Passwords' hashes, messages and reset codes: the folder is the owner's alone.
  if (const auto made = kit::makePrivateFolder(folder); !made) {
    return kit::failure(fileError("make the data folder", folder, made.error()));
  }
  subsystems_ = std::make_unique<SchoolSubsystems>();
  // A reading connection for each API worker, so that no request waits for another's read.
  database_ = KIT_TRY(
      SchoolDatabase::open(folder / "school.sqlite", subsystems_->schema(), options_.settings.limits.apiWorkerThreads));
  store_ = std::make_unique<SchoolStore>(*database_);
  // Without relay settings relay_ stays null, and subsystems receive a null relay.
  if (options_.settings.relay) {
    Relay::Options relayOptions{*options_.settings.relay, options_.settings.tokenLifetimeSeconds};
    relay_ = KIT_TRY(Relay::open(std::move(relayOptions), folder / "relay.sqlite", *store_, *options_.clock));
  }
  media_ = std::make_unique<MediaFolder>(folder / "media");
  const auto serviceKey = KIT_TRY(ServiceKey::openIn(folder));
  uploadCredentials_ = std::make_unique<UploadCredentials>(serviceKey.derived(UploadCredentials::kKeyPurpose));
  mediaLinks_ = std::make_unique<MediaLinks>(serviceKey.derived(MediaLinks::kKeyPurpose));
  const SchoolSettings& settings = options_.settings;
  signer_ = std::make_unique<RequestSigner>(settings.requestSalt, settings.accountSalt, settings.passwordSalt);
  sessions_ = std::make_unique<SessionBook>(*store_, settings.tokenLifetimeSeconds);

  // A first start is decided before seeding: the store holds no accounts yet.
  const bool firstStart = !store_->hasAccounts();
  const auto seed = SeedFile::read(options_.seedFile);
  // A seed that cannot be read is fatal only on a first start; later starts log it and run without
  // seed data or demo media.
  if (!seed) {
    if (firstStart) return kit::failure(seed.error());
    kit::log("school service: ", seed.error().description, "; demo pictures are not checked");
  }
  // Demo data is written only on a first start, so existing data is never reseeded.
  if (seed && firstStart && !store_->insertSeed(seed->school)) {
    return kit::failure(schoolError("cannot write the demo data into " + (folder / "school.sqlite").string()));
  }
  const SubsystemSetup setup{settings,
                             *options_.clock,
                             log_,
                             options_.sms,
                             *database_,
                             *store_,
                             *sessions_,
                             *media_,
                             *mediaLinks_,
                             *uploadCredentials_,
                             relay_.get(),
                             folder,
                             options_.seedFile.parent_path(),
                             seed ? &seed.value() : nullptr,
                             firstStart,
                             options_.demoMessages};
  // Subsystems open their tables after the store and its seed, in the order the collection
  // iterates them.
  for (const auto& subsystem : *subsystems_) {
    KIT_TRY(subsystem->openTables(setup));
  }
  // Without a seed there are no demo pictures or videos to make.
  if (!seed) return {};
  for (const auto& key : SeedPictures::drawMissing(seed->pictures, *media_)) {
    kit::log("school service: cannot draw the demo picture ", key);
  }
  // The video list is captured by copy because seed is local to this call. As a std::jthread
  // member, the thread is asked to stop and is joined when demoVideos_ is destroyed.
  demoVideos_ = std::jthread([this, videos = seed->videos](std::stop_token stop) {
    for (const auto& subsystem : *subsystems_) subsystem->drawDemoMedia(*media_, stop);
    for (const auto& key : SeedVideos::makeMissing(videos, *media_, stop)) {
      kit::log("school service: cannot make the demo video ", key);
    }
  });
  return {};
}

void SchoolService::installRoutes() {
  const SchoolSettings& settings = options_.settings;
  const kit::Clock& clock = *options_.clock;
  guard_ = std::make_unique<AccessGuard>(*signer_, *sessions_);
  router_ = std::make_unique<ApiRouter>(*guard_, clock);
  // This handler answers requests that no route matches, logging them as 404.
  http_ = std::make_unique<HttpRouter>([this](HttpRequest& request, HttpResponder responder) {
    log_.record(request.method, request.path(), 404, std::chrono::steady_clock::now());
    responder.answer(envelopeRefusal(404, "接口不存在").response());
  });
  // Subsystem routes go in first; the API endpoint then installs itself on the same HTTP router.
  for (const auto& subsystem : *subsystems_) subsystem->registerRoutes({*router_, *http_});
  api_ = std::make_unique<ApiEndpoint>(*router_, log_);
  api_->install(*http_);
  // The API's requests are answered on the server's threads: one reading connection each.
  server_ = std::make_unique<HttpServer>(
      httpServerLimits(settings.limits.gate, settings.limits.apiWorkerThreads, settings.uploadLimitBytes),
      [this](HttpRequest& request, HttpResponder responder) { answer(request, std::move(responder)); }, serviceRefusal);
  // The uploads gathered by the HTTP router reach the server only after every route is registered.
  server_->takeUploads(http_->uploads());
}

// An exception from any route becomes a logged 500 reply instead of leaving this call.
void SchoolService::answer(HttpRequest& request, HttpResponder responder) const {
  try {
    http_->dispatch(request, responder);
  } catch (const std::exception&) {
    // A route that answered already keeps its answer; this one is then dropped.
    log_.record(request.method, request.path(), 500, std::chrono::steady_clock::now());
    responder.answer(envelopeRefusal(500, "服务器内部错误，请稍后再试").response());
  }
}

std::optional<int> SchoolService::start(int port) {
  // When the port cannot be bound, nothing else is started and no subsystem is notified.
  const auto bound = server_->start(port);
  if (!bound) return std::nullopt;
  CameraSubsystem& camera = subsystems_->camera();
  if (camera.hasCloud()) {
    cameraCloudPort_ = camera.startCloud(port);
    // A camera cloud that will not start brings the whole service down, including the server just
    // bound.
    if (!cameraCloudPort_) {
      stop();
      return std::nullopt;
    }
  }
  // Subsystems learn the server's origin only after both the server and any camera cloud have
  // started.
  for (const auto& subsystem : *subsystems_) subsystem->serviceStarted(server_->origin());
  return bound;
}

// Each member is checked before use, so stop also works on a service whose openData or
// installRoutes did not finish.
void SchoolService::stop() {
  if (relay_) relay_->close();  // held polls answer now
  if (subsystems_) subsystems_->camera().stopCloud();
  if (server_) server_->stop();
}

}  // namespace school
