#include "server/SchoolService.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PrivateFiles.h"
#include "server/access/AccessGuard.h"
#include "server/routing/ApiEndpoint.h"
#include "server/routing/ApiRouter.h"
#include "server/home/AppRoutes.h"
#include "server/camera/CameraCatalog.h"
#include "server/camera/CameraCloudHost.h"
#include "server/chat/ChatgroupRoutes.h"
#include "server/circles/CircleBook.h"
#include "server/circles/CircleRoutes.h"
#include "server/circles/CircleSeed.h"
#include "server/camera/CloudTokenBook.h"
#include "server/http/ConnectionGate.h"
#include "server/schoolday/CourseBook.h"
#include "server/schoolday/CourseRoutes.h"
#include "server/schoolday/CourseSeed.h"
#include "server/home/FeedbackBook.h"
#include "server/chat/FriendBook.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/FriendRequestRoutes.h"
#include "server/chat/FriendRoutes.h"
#include "server/chat/FriendshipChanges.h"
#include "server/circles/GrowBook.h"
#include "server/circles/GrowRoutes.h"
#include "server/circles/GrowSeed.h"
#include "server/home/HomeRoutes.h"
#include "server/media/ImageHost.h"
#include "server/chat/LabelBook.h"
#include "server/chat/LabelRoutes.h"
#include "server/schoolday/LiveRoutes.h"
#include "server/account/LoginRoutes.h"
#include "server/schoolday/MailboxBook.h"
#include "server/schoolday/MailboxRoutes.h"
#include "server/schoolday/MailboxSeed.h"
#include "server/media/MediaFolder.h"
#include "server/media/MediaLinks.h"
#include "server/chat/MessagingRoutes.h"
#include "server/home/MoreRoutes.h"
#include "server/home/NoticeBook.h"
#include "server/home/NoticeRoutes.h"
#include "server/home/NoticeSeed.h"
#include "server/media/ObjectStore.h"
#include "server/media/PageHost.h"
#include "server/home/ProfileRoutes.h"
#include "server/schoolday/RemindRoutes.h"
#include "server/access/RequestSigner.h"
#include "server/store/SchoolDatabase.h"
#include "server/SchoolError.h"
#include "server/store/SchoolStore.h"
#include "server/seed/SeedFile.h"
#include "server/seed/SeedPictures.h"
#include "server/seed/SeedVideos.h"
#include "server/access/ServiceKey.h"
#include "server/account/SessionBook.h"
#include "server/schoolday/SignBook.h"
#include "server/schoolday/SignPictures.h"
#include "server/schoolday/SignRoutes.h"
#include "server/schoolday/SignSeed.h"
#include "server/account/SmsCodeBook.h"
#include "server/media/UploadCredentials.h"
#include "server/media/UploadRoutes.h"
#include "server/home/UserDetailRoutes.h"
#include "server/account/UserRoutes.h"
#include "server/http/WorkerServer.h"
#include "server/relay/DemoMessages.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayEndpoint.h"

namespace school {
namespace {

constexpr std::size_t kKeepAliveRequests = 1000;
// An idle kept-alive connection holds stop() up for this long: keep it short.
constexpr time_t kKeepAliveIdleSeconds = 1;

void answerEnvelope(httplib::Response& response, int state, const std::string& msg) {
  response.set_content(kit::Value{{"state", state}, {"msg", msg}, {"data", kit::Value::object()}}.dump(),
                       "application/json; charset=utf-8");
}

// Errors cpp-httplib answers itself (no route, a body over the limit) get an envelope too; the
// routes answer and log their own errors, always with a body.
bool answerUnrouted(httplib::Response& response) {
  if (!response.body.empty()) return false;
  const std::string msg = response.status == 404   ? "接口不存在"
                          : response.status == 413 ? "请求内容过大"
                                                   : "请求无法处理";
  answerEnvelope(response, response.status, msg);
  return true;
}

}  // namespace

std::filesystem::path SchoolService::defaultSeedFile() { return POMARU_SEED_FILE; }

SchoolService::SchoolService(Options options)
    : options_(std::move(options)),
      log_(options_.log ? options_.log : RequestLog::Sink([](const std::string& line) { kit::logLine(line); })),
      http_(std::make_unique<WorkerServer>()),
      pollHttp_(std::make_unique<WorkerServer>()) {
  if (!options_.clock) options_.clock = std::make_shared<kit::SystemClock>();
  if (!options_.sms) {
    options_.sms = [](const std::string& tel, const std::string& message) { kit::log("SMS to ", tel, ": ", message); };
  }
}

SchoolService::~SchoolService() {
  stop();
  if (!socketFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(socketFolder_, ignored);
  }
}

kit::Result<std::unique_ptr<SchoolService>> SchoolService::create(Options options) {
  std::unique_ptr<SchoolService> service(new SchoolService(std::move(options)));
  if (auto opened = service->openData(); !opened) return kit::failure(std::move(opened).error());
  service->installRoutes();
  return service;
}

kit::Result<void> SchoolService::openData() {
  const auto& folder = options_.dataFolder;
  // Passwords' hashes, messages and reset codes: the folder is the owner's alone.
  if (const auto made = kit::makePrivateFolder(folder)) {
    return kit::failure(schoolError("cannot make the data folder " + folder.string() + ": " + made.message()));
  }
  // A reading connection for each API worker, so that no request waits for another's read.
  auto database = SchoolDatabase::open(folder / "school.sqlite", options_.settings.limits.apiWorkerThreads);
  if (!database) return kit::failure(std::move(database).error());
  database_ = std::move(database).value();
  store_ = std::make_unique<SchoolStore>(*database_);
  if (options_.settings.relay) {
    Relay::Options relayOptions{*options_.settings.relay, options_.settings.tokenLifetimeSeconds};
    auto relay = Relay::open(std::move(relayOptions), folder / "relay.sqlite", *store_, *options_.clock);
    if (!relay) return kit::failure(std::move(relay).error());
    relay_ = std::move(relay).value();
  }
  media_ = std::make_unique<MediaFolder>(folder / "media");
  thumbnails_ = std::make_unique<MediaFolder>(folder / "thumbnails");
  auto serviceKey = ServiceKey::openIn(folder);
  if (!serviceKey) return kit::failure(std::move(serviceKey).error());
  uploadCredentials_ = std::make_unique<UploadCredentials>(serviceKey->derived(UploadCredentials::kKeyPurpose));
  mediaLinks_ = std::make_unique<MediaLinks>(serviceKey->derived(MediaLinks::kKeyPurpose));
  signs_ = std::make_unique<SignBook>(*database_);

  const bool firstStart = !store_->hasAccounts();
  const auto seed = SeedFile::read(options_.seedFile);
  if (!seed) {
    if (firstStart) return kit::failure(seed.error());
    kit::log("school service: ", seed.error().description, "; demo pictures are not checked");
    return openSubsystemData();
  }
  if (firstStart && !store_->insertSeed(seed->school)) {
    return kit::failure(schoolError("cannot write the demo data into " + (folder / "school.sqlite").string()));
  }
  if (auto opened = openSubsystemData(); !opened) return kit::failure(std::move(opened).error());
  auto gatePictures = SignSeed::plant(*signs_, seed->school.kids, options_.clock->now());
  if (!gatePictures) return kit::failure(std::move(gatePictures).error());
  if (auto opened = openHomeSeed(firstStart); !opened) return kit::failure(std::move(opened).error());
  for (const auto& key : SeedPictures::drawMissing(seed->pictures, *media_)) {
    kit::log("school service: cannot draw the demo picture ", key);
  }
  demoVideos_ = std::jthread(
      [videos = seed->videos, gates = std::move(gatePictures).value(), media = media_.get()](std::stop_token stop) {
        for (const auto& key : SignPictures::drawMissing(gates, *media, stop)) {
          kit::log("school service: cannot draw the demo picture ", key);
        }
        for (const auto& key : SeedVideos::makeMissing(videos, *media, stop)) {
          kit::log("school service: cannot make the demo video ", key);
        }
      });
  return {};
}

kit::Result<void> SchoolService::openSubsystemData() {
  for (auto open : {&SchoolService::openNotices, &SchoolService::openCameras, &SchoolService::openMailbox,
                    &SchoolService::openCircles, &SchoolService::openCourses, &SchoolService::openFriends,
                    &SchoolService::openGrowth}) {
    if (auto opened = (this->*open)(); !opened) return opened;
  }
  if (auto opened = openFriendRequests(); !opened) return opened;
  if (auto opened = openProfiles(); !opened) return opened;
  if (auto opened = openLabels(); !opened) return opened;
  return {};
}

kit::Result<void> SchoolService::openNotices() {
  notices_ = std::make_unique<NoticeBook>(*database_);
  if (!notices_->isEmpty()) return {};
  // A seed of its own (a test's, a school's real data) may come without demo notices.
  const auto seedFile = options_.seedFile.parent_path() / "notices.json";
  if (!std::filesystem::exists(seedFile)) return {};
  const auto seed = NoticeSeed::read(seedFile, options_.clock->now());
  if (!seed) return kit::failure(seed.error());
  if (!notices_->insert(seed->notices, seed->reads)) {
    return kit::failure(schoolError("cannot write the demo notices into " + database_->file().string()));
  }
  return {};
}

kit::Result<void> SchoolService::openFriends() {
  friends_ = std::make_unique<FriendBook>(*database_);
  const auto seedFile = options_.seedFile.parent_path() / "friends.json";
  if (!friends_->isEmpty() || !std::filesystem::exists(seedFile)) return {};
  auto seed = FriendBook::readSeed(seedFile);
  if (!seed) return kit::failure(std::move(seed).error());
  if (!friends_->insert(seed.value())) {
    return kit::failure(schoolError("cannot write the demo friendships into " + database_->file().string()));
  }
  return {};
}

kit::Result<void> SchoolService::openFriendRequests() {
  friendRequests_ = std::make_unique<FriendRequestBook>(*database_);
  const auto seedFile = options_.seedFile.parent_path() / "friend_requests.json";
  if (!friendRequests_->isEmpty() || !std::filesystem::exists(seedFile)) return {};
  auto seed = FriendRequestBook::readSeed(seedFile);
  if (!seed) return kit::failure(std::move(seed).error());
  if (!friendRequests_->insert(seed.value())) {
    return kit::failure(schoolError("cannot write the demo friend requests into " + database_->file().string()));
  }
  return {};
}

kit::Result<void> SchoolService::openLabels() {
  labels_ = std::make_unique<LabelBook>(*database_);
  const auto seedFile = options_.seedFile.parent_path() / "labels.json";
  if (!labels_->isEmpty() || !std::filesystem::exists(seedFile)) return {};
  auto seed = LabelBook::readSeed(seedFile);
  if (!seed) return kit::failure(std::move(seed).error());
  if (!labels_->insert(seed.value())) {
    return kit::failure(schoolError("cannot write the demo labels into " + database_->file().string()));
  }
  return {};
}

kit::Result<void> SchoolService::openCameras() {
  const auto file = options_.seedFile.parent_path() / "live.json";
  if (!std::filesystem::exists(file)) {
    cameras_ = std::make_unique<CameraCatalog>();
    return {};
  }
  auto catalog = CameraCatalog::read(file);
  if (!catalog) return kit::failure(std::move(catalog).error());
  cameras_ = std::make_unique<CameraCatalog>(std::move(catalog).value());
  return {};
}

kit::Result<void> SchoolService::openMailbox() {
  mailbox_ = std::make_unique<MailboxBook>(*database_);
  if (!mailbox_->isEmpty()) return {};
  const auto seedFile = options_.seedFile.parent_path() / "mailbox.json";
  if (!std::filesystem::exists(seedFile)) return {};
  const auto seed = MailboxSeed::read(seedFile, options_.clock->now());
  if (!seed) return kit::failure(seed.error());
  if (!mailbox_->insert(seed->letters, seed->reminders)) {
    return kit::failure(schoolError("cannot write the demo letters and reminders into " + database_->file().string()));
  }
  return {};
}

std::filesystem::path SchoolService::demoMessagesPendingFile() const {
  return options_.dataFolder / "demo_messages.pending";
}

kit::Result<void> SchoolService::openHomeSeed(bool firstStart) {
  auto seed = HomeSeed::read(pagesFolder().parent_path() / "home.json");
  if (!seed) return kit::failure(std::move(seed).error());
  homeSeed_ = std::move(seed).value();
  // A new data folder starts with system messages waiting, as if the school had sent them. They go
  // out when the folder's service first listens, which may be a later run on a copy of the folder.
  if (!relay_ || !options_.demoMessages) return {};
  const auto pending = demoMessagesPendingFile();
  if (firstStart) {
    if (const auto error = kit::writeFileAtomically(pending, std::string_view()); error) {
      return kit::failure(schoolError("cannot write " + pending.string() + ": " + error.message()));
    }
  }
  if (std::filesystem::exists(pending)) {
    auto demo = DemoMessages::read(options_.seedFile.parent_path(), homeSeed_.systemMessages);
    if (!demo) return kit::failure(std::move(demo).error());
    demoMessages_ = std::move(demo).value();
  }
  return {};
}

kit::Result<void> SchoolService::openCircles() {
  auto book = CircleSeed::openBook(*database_, options_.seedFile.parent_path() / "circles.json", options_.clock->now());
  if (!book) return kit::failure(std::move(book).error());
  circles_ = std::move(book).value();
  return {};
}

kit::Result<void> SchoolService::openGrowth() {
  auto book = GrowSeed::openBook(*database_, options_.seedFile.parent_path() / "grow.json", options_.clock->now());
  if (!book) return kit::failure(std::move(book).error());
  grows_ = std::move(book).value();
  return {};
}

kit::Result<void> SchoolService::openProfiles() {
  auto routes = ProfileRoutes::open(*store_, *database_, *media_, options_.seedFile.parent_path());
  if (!routes) return kit::failure(std::move(routes).error());
  profileRoutes_ = std::move(routes).value();
  return {};
}

std::filesystem::path SchoolService::pagesFolder() const { return options_.seedFile.parent_path() / "pages"; }

kit::Result<void> SchoolService::openCourses() {
  courses_ = std::make_unique<CourseBook>(*database_);
  return CourseSeed::plant(*courses_, options_.seedFile.parent_path() / "courses.json", options_.clock->now(), *media_);
}

void SchoolService::installRoutes() {
  const SchoolSettings& settings = options_.settings;
  const kit::Clock& clock = *options_.clock;
  signer_ = std::make_unique<RequestSigner>(settings.requestSalt, settings.accountSalt, settings.passwordSalt);
  sessions_ = std::make_unique<SessionBook>(*store_, settings.tokenLifetimeSeconds);
  codes_ = std::make_unique<SmsCodeBook>(settings.smsCodeLifetimeSeconds);
  guard_ = std::make_unique<AccessGuard>(*signer_, *sessions_);
  router_ = std::make_unique<ApiRouter>(*guard_, clock);

  appRoutes_ = std::make_unique<AppRoutes>(*store_, settings.limits, settings.apiBaseUrl);
  loginRoutes_ = std::make_unique<LoginRoutes>(*store_, *sessions_, *codes_, options_.sms, settings.limits);
  userRoutes_ = std::make_unique<UserRoutes>(*store_);
  messagingRoutes_ = std::make_unique<MessagingRoutes>(*store_);
  noticeRoutes_ = std::make_unique<NoticeRoutes>(*store_, *notices_);
  friendRoutes_ = std::make_unique<FriendRoutes>(*store_, *friends_, *labels_);
  friendshipChanges_ = std::make_unique<FriendshipChanges>(*database_, *friends_, *friendRequests_, *labels_);
  signRoutes_ = std::make_unique<SignRoutes>(*store_, *signs_);
  cloudTokens_ = std::make_unique<CloudTokenBook>(
      settings.cameraTokenLifetimeSeconds, [store = store_.get()](const std::string& sessionTokenHash, double now) {
        const auto session = store->session(sessionTokenHash);
        return session && !session->ended && now < session->expiresAt;
      });
  liveRoutes_ = std::make_unique<LiveRoutes>(*store_, *cameras_, *cloudTokens_, settings.limits);
  mailboxRoutes_ = std::make_unique<MailboxRoutes>(*mailbox_);
  remindRoutes_ = std::make_unique<RemindRoutes>(*mailbox_);
  circleRoutes_ = std::make_unique<CircleRoutes>(*store_, *circles_);
  homeRoutes_ = std::make_unique<HomeRoutes>(*store_, settings.apiBaseUrl, homeSeed_.adverts);
  appRoutes_->addTo(*router_);
  loginRoutes_->addTo(*router_);
  userRoutes_->addTo(*router_);
  messagingRoutes_->addTo(*router_);
  noticeRoutes_->addTo(*router_);
  friendRoutes_->addTo(*router_);
  labelRoutes_ = std::make_unique<LabelRoutes>(*store_, *friends_, *labels_);
  labelRoutes_->addTo(*router_);
  signRoutes_->addTo(*router_);
  liveRoutes_->addTo(*router_);
  mailboxRoutes_->addTo(*router_);
  remindRoutes_->addTo(*router_);
  circleRoutes_->addTo(*router_);
  homeRoutes_->addTo(*router_);
  courseRoutes_ = std::make_unique<CourseRoutes>(*store_, *courses_, *media_);
  courseRoutes_->addTo(*router_);
  growRoutes_ = std::make_unique<GrowRoutes>(*store_, *grows_, *circles_, *media_);
  growRoutes_->addTo(*router_);
  chatgroupRoutes_ = std::make_unique<ChatgroupRoutes>(*store_, relay_.get());
  chatgroupRoutes_->addTo(*router_);
  friendRequestRoutes_ = std::make_unique<FriendRequestRoutes>(*store_, *friends_, *friendRequests_,
                                                               *friendshipChanges_, relay_.get(), settings.apiBaseUrl);
  friendRequestRoutes_->addTo(*router_);
  feedback_ = std::make_unique<FeedbackBook>(options_.dataFolder / "feedback.jsonl");
  moreRoutes_ = std::make_unique<MoreRoutes>(*store_, *feedback_, *media_, settings.apiBaseUrl);
  moreRoutes_->addTo(*router_);
  profileRoutes_->addTo(*router_);
  userDetailRoutes_ =
      std::make_unique<UserDetailRoutes>(*store_, *friends_, *friendshipChanges_, *grows_, profileRoutes_->profiles());
  userDetailRoutes_->addTo(*router_);
  uploadRoutes_ = std::make_unique<UploadRoutes>(*uploadCredentials_);
  uploadRoutes_->addTo(*router_);

  api_ = std::make_unique<ApiEndpoint>(*router_, log_, *mediaLinks_, clock);
  imageHost_ = std::make_unique<ImageHost>(settings.imagePrefix, *media_, *thumbnails_, log_,
                                           settings.limits.imageDecodeBudgetBytes, *mediaLinks_, clock);
  objectStore_ = std::make_unique<ObjectStore>(
      ObjectStore::Options{settings.objectStorePrefix, settings.bucket, settings.uploadLimitBytes}, *uploadCredentials_,
      *media_, clock, log_);
  imageHost_->install(*http_);
  objectStore_->install(*http_);
  pageHost_ = std::make_unique<PageHost>(pagesFolder(), settings.imagePrefix, log_);
  pageHost_->install(*http_);
  configureWorkers(*http_, settings.limits.apiWorkerThreads);
  if (settings.cameraCloudPort) {
    CameraCloudHost::Options cloud;
    cloud.prefix = settings.cameraCloudPrefix;
    cloud.limits = settings.cameraCloudLimits;
    cameraCloud_ = std::make_unique<CameraCloudHost>(std::move(cloud), *cameras_, *cloudTokens_, clock, log_);
  }
  if (relay_) {
    relayEndpoint_ = std::make_unique<RelayEndpoint>(*relay_, log_);
    relayEndpoint_->install(*http_);
    // Every held poll keeps a worker until it is answered: they have workers of their own, so
    // that the API's stay free.
    relayEndpoint_->install(*pollHttp_);
    configureWorkers(*pollHttp_, relay_->settings().workerThreads);
  }
}

void SchoolService::configureWorkers(WorkerServer& server, std::size_t threads) {
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(options_.settings.uploadLimitBytes);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  server.set_keep_alive_timeout(kKeepAliveIdleSeconds);
  server.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (answerUnrouted(response))
      log_.record(request.method, request.path, response.status, std::chrono::steady_clock::now());
  });
  server.set_exception_handler(
      [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        answerEnvelope(response, 500, "服务器内部错误，请稍后再试");
        log_.record(request.method, request.path, response.status, std::chrono::steady_clock::now());
      });
}

std::optional<int> SchoolService::start(int port) {
  if (!socketFolder_.empty()) return std::nullopt;
  // Short paths (a Unix socket's path has room for about a hundred bytes), in a folder made 0700.
  std::string folder = (std::filesystem::temp_directory_path() / "pomaru-school-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return std::nullopt;
  socketFolder_ = folder;
  ConnectionGate::Backends backends{socketFolder_ / "api.sock", socketFolder_ / "polls.sock", "",
                                    options_.settings.objectStorePrefix + "/"};
  if (relay_) backends.pollPath = relay_->settings().prefix + "/messages";
  backends.apiWorkers = options_.settings.limits.apiWorkerThreads;
  if (relay_) backends.pollWorkers = relay_->settings().workerThreads;
  if (!http_->serve(backends.api) || (relay_ && !pollHttp_->serve(backends.polls))) {
    stop();
    return std::nullopt;
  }
  gate_ = std::make_unique<ConnectionGate>(
      options_.settings.limits.gate, options_.settings.uploadLimitBytes, std::move(backends),
      [api = api_.get()](const ConnectionGate::Request& request) { return api->answer(request); },
      options_.settings.limits.apiWorkerThreads);
  const auto bound = gate_->start(port);
  if (bound && cameraCloud_) {
    cameraCloudPort_ = cameraCloud_->start(port == 0 ? 0 : *options_.settings.cameraCloudPort, socketFolder_);
    if (!cameraCloudPort_) {
      stop();
      return std::nullopt;
    }
  }
  if (!bound) stop();
  if (bound && demoMessages_) {
    demoMessages_->send(*relay_, "http://127.0.0.1:" + std::to_string(*bound));
    std::error_code ignored;  // left behind, the messages would go out again on the next start
    std::filesystem::remove(demoMessagesPendingFile(), ignored);
  }
  demoMessages_.reset();
  return bound;
}

void SchoolService::stop() {
  if (relay_) relay_->close();  // held polls answer now, so the workers can be joined
  if (gate_) gate_->stop();
  if (cameraCloud_) cameraCloud_->stop();
  pollHttp_->shutDown();
  http_->shutDown();
}

}  // namespace school
