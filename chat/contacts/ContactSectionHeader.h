#pragma once

#include <memory>
#include <string>

namespace kit {
class View;
}

// The grey band of an index letter above its friends, in the pinyin-sectioned lists of people.
struct ContactSectionHeader {
  static constexpr double height = 22;

  static std::shared_ptr<kit::View> make(double width, const std::string& letter);
};
