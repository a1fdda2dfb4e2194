#pragma once

#include <cstddef>
#include <memory>

#include "kit/foundation/Value.h"

namespace kit {
class ViewController;
}

// Opens the full-screen photo browser over a list of pictures ([{"res": path}]) at one of them.
class SchedulePhotos {
 public:
  static void show(const std::shared_ptr<kit::ViewController>& screen, const kit::Value& pictures, std::size_t index);

 private:
  SchedulePhotos() = delete;
};
