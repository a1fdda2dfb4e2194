// From "发送" on the growth composer with nine photos of 4000 x 3000 pixels to the record at the
// top of the growth feed, against the local school service on loopback: the photos are cut to
// JPEG under 500 KB, put into the service's object store, and the record posted, stored and
// shown. Meanwhile a display link draws the window 60 times a second and times each frame from
// its display refresh until it is drawn (over 16.7 ms the window stutters): "longest_frame_ms" and
// "late_frames" while the photos are posted (the progress HUD up, from "发送" to the post's reply),
// "longest_showing_frame_ms" and "late_showing_frames" once the record is stored and shown, and
// "longest_main_stall_ms" the longest the main run loop went between two refreshes it served.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "core/api/PmrRequest.h"
#include "core/api/SelfSignedParams.h"
#include "core/context/AppContext.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/OSSCredentials.h"
#include "core/records/UserData.h"
#include "feeds/grow/GrowSendVC.h"
#include "feeds/grow/GrowViewController.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/Uuid.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/Window.h"
#include "server/SchoolService.h"
#include "services/objectstore/HttpObjectStore.h"
#include "widgets/XMTextView.h"

namespace {

constexpr const char* kParentPhone = "13800000001";
constexpr const char* kPassword = "123456";
constexpr int kPhotos = 9;
constexpr double kTimeoutSeconds = 120;
constexpr double kRefreshSeconds = 1.0 / 60;

// A 4000 x 3000 camera picture: a demo photo drawn at that size.
std::shared_ptr<kit::Image> cameraPhoto() {
  const auto demo = kit::Image::fromFile((kit::Bundle::resourcePath() / "demo" / "photos" / "IMG_0001.PNG").string());
  if (!demo) throw std::runtime_error("no demo photo");
  kit::Canvas canvas({4000, 3000}, 1);
  canvas.drawImage(*demo, {0, 0, 4000, 3000});
  return canvas.snapshot();
}

// The application signed in as the demo parent, against a school service of its own, with the
// growth feed showing its first page.
class SignedInApp {
 public:
  SignedInApp() : folder_(std::filesystem::temp_directory_path() / ("pomaru-grow-bench-" + kit::Uuid().uuidString())) {
    ::setenv("POMARU_KEYCHAIN", (folder_ / "keychain.json").c_str(), 1);
    kit::AppPaths::setHome(folder_ / "home");
    if (!kit::AppPaths::createFolders()) throw std::runtime_error("cannot make the home folders");
    startService();
    if (!kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string())) {
      throw std::runtime_error("cannot open the store");
    }
    context_.emplace(AppContext{});
    context_->context().objectStore = objectStore();
    logIn();
    feed = std::make_shared<GrowViewController>();
    navigation = kit::NavigationController::withRootViewController(feed);
    host_.window()->setRootContent(navigation);
    if (!kit::RunLoop::main().runUntil([this] { return !feed->datalist().empty(); }, kTimeoutSeconds)) {
      throw std::runtime_error("the feed did not load");
    }
  }
  ~SignedInApp() {
    host_.window()->setRootContent(nullptr);
    navigation.reset();
    feed.reset();
    kit::RunLoop::main().runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; }, kTimeoutSeconds);
    kit::Store::cleanUp();
    context_.reset();
    service_.reset();
    kit::AppPaths::setHome({});
    ::unsetenv("POMARU_KEYCHAIN");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SignedInApp(const SignedInApp&) = delete;
  SignedInApp& operator=(const SignedInApp&) = delete;

  kit::HeadlessHost& host() { return host_; }

  std::shared_ptr<GrowViewController> feed;
  std::shared_ptr<kit::NavigationController> navigation;

 private:
  void startService() {
    std::ifstream file(Settings::defaultPath());
    kit::Value document = kit::Value::parse(file, nullptr, false);
    const auto settings = school::SchoolSettings::fromValue(document);
    if (!settings) throw std::runtime_error(settings.error().description);
    school::SchoolService::Options options;
    options.settings = *settings;
    options.dataFolder = folder_ / "school";
    options.log = [](const std::string&) {};
    options.sms = [](const std::string&, const std::string&) {};
    auto created = school::SchoolService::create(std::move(options));
    if (!created) throw std::runtime_error(created.error().description);
    service_ = std::move(created).value();
    const auto port = service_->start(0);
    if (!port) throw std::runtime_error("the school service did not start");
    const std::string base = "http://127.0.0.1:" + std::to_string(*port);
    document["api_base_url"] = base;
    document["image_base_url"] = base + settings->imagePrefix;
    document["object_store"]["endpoint"] = base + settings->objectStorePrefix;
    auto installed = Settings::fromValue(document);
    if (!installed) throw std::runtime_error("the settings do not read");
    Settings::setShared(std::move(*installed));
  }

  static std::shared_ptr<services::ObjectStore> objectStore() {
    const auto& settings = Settings::shared().objectStore();
    services::ObjectStoreConfiguration configuration;
    configuration.endpoint = settings.endpoint;
    configuration.credentials = OSSCredentials::source();
    return std::make_shared<services::HttpObjectStore>(std::move(configuration), kit::RunLoop::main().clock());
  }

  void logIn() {
    kit::Value reply;
    bool arrived = false;
    PmrRequest::postUrl("/Login/login",
                        SelfSignedParams::login(kParentPhone, FuncPublic::pwdMD5(kParentPhone, kPassword),
                                                FuncPublic::GetkeychainUUID(), kit::Device::systemVersion()),
                        nullptr, [&](const TrellHTTPResult& result) {
                          reply = replyBody(result);
                          arrived = true;
                        });
    if (!kit::RunLoop::main().runUntil([&] { return arrived; }, kTimeoutSeconds) || !PmrRequest::isOK(reply, nullptr)) {
      throw std::runtime_error("the demo parent did not log in");
    }
    UserData::setUserData(reply.value("data", kit::Value::object()), 1);
  }

  std::filesystem::path folder_;
  std::unique_ptr<school::SchoolService> service_;
  std::optional<AppContextInstallation> context_;
  kit::HeadlessHost host_;
};

struct FrameTimes {
  double longestMs = 0;
  int late = 0;

  void count(double frameMs) {
    longestMs = std::max(longestMs, frameMs);
    if (frameMs > kRefreshSeconds * 1000) ++late;
  }
  void add(const FrameTimes& other) {
    longestMs = std::max(longestMs, other.longestMs);
    late += other.late;
  }
};

// Draws a frame at every display refresh, as the desktop window does, and keeps how late the
// frames were drawn, apart while the progress HUD is up.
class DisplayLink {
 public:
  using Clock = std::chrono::steady_clock;

  explicit DisplayLink(kit::HeadlessHost& host)
      : host_(host),
        due_(Clock::now() + period()),
        lastServed_(Clock::now()),
        timer_(kit::Timer::scheduled(kRefreshSeconds, true, [this](kit::Timer&) { refresh(); })) {}
  ~DisplayLink() { timer_->invalidate(); }
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;

  FrameTimes posting;
  FrameTimes showing;
  double longestStallMs = 0;

 private:
  static Clock::duration period() {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRefreshSeconds));
  }

  // The timer keeps to the refresh grid and fires every refresh it missed, late, in order.
  void refresh() {
    const auto served = Clock::now();
    longestStallMs = std::max(longestStallMs, milliseconds(served - lastServed_));
    lastServed_ = served;
    FrameTimes& times = kit::ProgressHUD::isVisible() ? posting : showing;
    // A refresh served after the next one was due is a dropped frame: not drawn, but late.
    if (served >= due_ + period()) {
      times.count(milliseconds(served - due_));
    } else {
      host_.drawFrame();
      times.count(milliseconds(Clock::now() - due_));
    }
    due_ += period();
  }
  static double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

  kit::HeadlessHost& host_;
  Clock::time_point due_;
  Clock::time_point lastServed_;
  std::shared_ptr<kit::Timer> timer_;
};

void BM_GrowSendNinePhotos(benchmark::State& state) {
  SignedInApp app;
  const GrowSendVC::Photos photos(kPhotos, cameraPhoto());
  FrameTimes posting;
  FrameTimes showing;
  double longestStall = 0;
  for (auto _ : state) {
    auto composer = std::make_shared<GrowSendVC>();
    app.navigation->pushViewController(composer, false);
    composer->addPhotos(photos);
    composer->txContent()->setText("九张照片");
    app.host().drawFrame();
    const auto shownBefore = app.feed->datalist().front();

    std::optional<DisplayLink> display(std::in_place, app.host());
    const auto start = std::chrono::steady_clock::now();
    composer->clickSubmit();
    const bool shown =
        kit::RunLoop::main().runUntil([&] { return app.feed->datalist().front() != shownBefore; }, kTimeoutSeconds);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    posting.add(display->posting);
    showing.add(display->showing);
    longestStall = std::max(longestStall, display->longestStallMs);
    display.reset();
    if (!shown) {
      state.SkipWithError("the record was not shown");
      return;
    }
    app.navigation->popToRootViewController(false);
  }
  state.counters["longest_frame_ms"] = posting.longestMs;
  state.counters["late_frames"] = posting.late;
  state.counters["longest_showing_frame_ms"] = showing.longestMs;
  state.counters["late_showing_frames"] = showing.late;
  state.counters["longest_main_stall_ms"] = longestStall;
}
BENCHMARK(BM_GrowSendNinePhotos)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
