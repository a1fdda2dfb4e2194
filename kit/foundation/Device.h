#pragma once

#include <string>

namespace kit {

// The device the application runs on, as the phone platform described it. Scale and screen size
// are settable (desktop window, tests).
// The device turned; the desktop never turns, so it is never posted, but screens may observe it.
inline constexpr const char* DeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

class Device {
 public:
  Device() = delete;

  static std::string model();          // "iPhone"
  static std::string machine();        // hardware identifier, from uname ("x86_64")
  static std::string systemName();     // "iOS"
  static std::string systemVersion();  // the kernel release, from uname

  static double screenScale();  // 2 unless set
  static void setScreenScale(double scale);
  static double screenWidth();   // points, 375 unless set
  static double screenHeight();  // points, 667 unless set
  static void setScreenSize(double width, double height);
};

}  // namespace kit
