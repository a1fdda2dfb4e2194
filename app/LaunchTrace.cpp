#include "app/LaunchTrace.h"

#include <unistd.h>

#include <cstdio>

#include "account/LoginViewController.h"
#include "app/PmrTabBarViewController.h"
#include "app/ViewController.h"
#include "kit/host/Host.h"
#include "kit/host/ProcessUptime.h"
#include "kit/ui/Window.h"

LaunchTrace::LaunchTrace() : stream_(dup(STDERR_FILENO)) {}

LaunchTrace::~LaunchTrace() {
  if (stream_ >= 0) close(stream_);
}

void LaunchTrace::watch(kit::Host& host) {
  host.setFrameObserver([this, &host] { frameDrawn(host); });
}

void LaunchTrace::frameDrawn(kit::Host& host) {
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    print("first frame");
  }
  const auto* root = host.window()->rootContent().get();
  // With a stored login the launch image is what a person sees first, while the silent re-login
  // runs; a frame before it may still be empty.
  if (!launchImageShown_ && dynamic_cast<const ViewController*>(root) != nullptr) {
    launchImageShown_ = true;
    print("launch image");
  }
  // The launch ends at whichever of the two screens it reaches; a failed silent re-login ends at
  // the login screen.
  if (dynamic_cast<const PmrTabBarViewController*>(root) != nullptr) {
    print("tab shell");
    host.setFrameObserver({});
  } else if (dynamic_cast<const LoginViewController*>(root) != nullptr) {
    print("login screen");
    host.setFrameObserver({});
  }
}

void LaunchTrace::print(const char* event) const {
  if (stream_ < 0) return;
  dprintf(stream_, "launch: %s %.0f ms\n", event, kit::millisecondsSinceProcessStart());
}
