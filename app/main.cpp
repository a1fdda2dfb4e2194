#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/AllocatorLimits.h"
#include "app/AppDelegate.h"
#include "app/HostOptions.h"
#include "app/LaunchTrace.h"
#include "app/PmrTabBarViewController.h"
#include "app/ServicesFactory.h"
#include "app/TerminationSignals.h"
#include "core/context/LaunchOptions.h"
#include "core/context/Settings.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WorkerPool.h"
#include "kit/gfx/FontFaces.h"
#include "kit/host/DesktopHost.h"
#include "kit/host/HeadlessHost.h"
#include "kit/host/SessionBusPolicy.h"

namespace {

// A screenshot is taken once start-up has settled: half a second with nothing new to draw, the
// frames drawn meanwhile as a window would. A screen that keeps moving is taken after a while.
constexpr double kSettledAfterQuietSeconds = 0.5;
constexpr double kSettleStepSeconds = 0.05;
constexpr double kSettleAtMostSeconds = 5;

int fail(const std::string& message) {
  std::fprintf(stderr, "pomaru: %s\n%s\n", message.c_str(), HostOptions::usage);
  return 1;
}

// Launches the application in `host`, which shows it.
void launch(kit::Host& host) {
  services::Services services = ServicesFactory::fromSettings(Settings::shared());
  AppDelegate::TabShellMaker makeTabShell = [messaging = services.messaging] {
    return std::make_shared<PmrTabBarViewController>(messaging);
  };
  host.application().setDelegate(std::make_shared<AppDelegate>(
      host.window(), std::move(services), std::move(makeTabShell), AppDelegate::ProcessWide::take));
  host.application().launch();
}

void settle(kit::Host& host) {
  double quiet = 0;
  for (double waited = 0; waited < kSettleAtMostSeconds && quiet < kSettledAfterQuietSeconds;
       waited += kSettleStepSeconds) {
    kit::RunLoop::main().runUntil([] { return false; }, kSettleStepSeconds);
    quiet = host.drawFrameIfNeeded() ? 0 : quiet + kSettleStepSeconds;
  }
}

int runHeadless(const HostOptions& options, LaunchTrace* trace) {
  kit::Result<void> written;
  {
    kit::HeadlessHost host(kit::Host::defaultSize, options.scale());
    if (trace) trace->watch(host);
    launch(host);
    if (options.screenshotPath()) {
      settle(host);
      written = host.writePng(*options.screenshotPath());
    } else {
      kit::RunLoop::main().run();
    }
    kit::finishBackgroundWork();
    host.application().terminate();
  }
  // The host is gone, and with it the log's hold on the standard streams.
  if (!written) return fail("the screenshot: " + written.error().description);
  return 0;
}

int runInWindow(const HostOptions& options, LaunchTrace* trace) {
  auto opened = [&] {
    // No other thread runs yet.
    const kit::SessionBusLaunchDeclined noLauncher;
    return kit::DesktopHost::open("芽芽屋", kit::Host::defaultSize, options.scale());
  }();
  if (!opened) return fail("no window can open here (" + opened.error().description + "); --headless runs without one");
  const auto host = std::move(opened).value();
  // The first screen's text needs the fonts: they load on a worker while the launch goes on. Loaded
  // while the window opens, they slowed SDL's start as much as they gained.
  kit::DispatchQueue::global()->async(kit::prepareFontFaces);
  if (trace) trace->watch(*host);
  launch(*host);
  host->run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setAllocatorLimits();
  const auto launchOptions = LaunchOptions::parse(argc, argv);
  if (!launchOptions) return fail(launchOptions.error().description);
  const auto hostOptions = HostOptions::parse(launchOptions->otherArguments());
  if (!hostOptions) return fail(hostOptions.error().description);

  // Before any other thread starts, so that the signals reach only its own.
  std::optional<TerminationSignals> terminationSignals;
  if (hostOptions->headless() && !hostOptions->screenshotPath()) terminationSignals.emplace();

  if (launchOptions->homeDirectory()) kit::AppPaths::setHome(*launchOptions->homeDirectory());
  if (!kit::AppPaths::createFolders())
    return fail("the home folder " + kit::AppPaths::home().string() + " cannot be made");
  auto settings = Settings::load(launchOptions->configPath());
  if (!settings) return fail(settings.error().description);
  Settings::setShared(std::move(settings).value());

  // Made before any host, so it outlives them.
  std::optional<LaunchTrace> trace;
  if (hostOptions->traceLaunch()) trace.emplace();
  LaunchTrace* tracing = trace ? &*trace : nullptr;
  return hostOptions->headless() ? runHeadless(*hostOptions, tracing) : runInWindow(*hostOptions, tracing);
}
