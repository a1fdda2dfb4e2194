#pragma once

#include "kit/host/Host.h"

namespace kit {

// Runs the application without a screen: a frame is drawn into the bitmap only when asked, and
// input is injected through Host's touch and typing calls. Tests and screenshots use it.
class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(Size size = defaultSize, double scale = defaultScale);
};

}  // namespace kit
