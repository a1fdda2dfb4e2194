/*
 * Answers fixed platform names and values read from uname. The screen's scale and size live in one
 * process-wide Screen, whose atomic fields can be read and set from any thread without a lock.
 */
#include "kit/foundation/Device.h"

#include <sys/utsname.h>

#include <atomic>

namespace kit {

namespace {

// The platform's main screen: one per process, changed by the host or by tests.
struct Screen {
  std::atomic<double> scale{2.0};
  std::atomic<double> width{375.0};
  std::atomic<double> height{667.0};
};

// A function-local static, so the screen exists from its first use and every caller shares it.
Screen& mainScreen() {
  static Screen screen;
  return screen;
}

utsname systemInfo() {
  utsname info{};
  uname(&info);
  return info;
}

}  // namespace

std::string Device::model() { return "iPhone"; }
std::string Device::machine() { return systemInfo().machine; }
std::string Device::systemName() { return "iOS"; }
std::string Device::systemVersion() { return systemInfo().release; }

double Device::screenScale() { return mainScreen().scale; }
void Device::setScreenScale(double scale) { mainScreen().scale = scale; }
double Device::screenWidth() { return mainScreen().width; }
double Device::screenHeight() { return mainScreen().height; }

void Device::setScreenSize(double width, double height) {
  mainScreen().width = width;
  mainScreen().height = height;
}

}  // namespace kit
