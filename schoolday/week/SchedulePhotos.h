#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class ViewController;
}

// Opens the full-screen photo browser over pictures of the image host at one of them.
class SchedulePhotos {
 public:
  static void show(const std::shared_ptr<kit::ViewController>& screen, const std::vector<std::string>& paths,
                   std::size_t index);

 private:
  SchedulePhotos() = delete;
};
