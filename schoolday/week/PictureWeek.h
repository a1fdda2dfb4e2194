#pragma once

#include <string>
#include <vector>

// A week the school published as pictures in place of day rows.
struct PictureWeek {
  std::string remark;
  std::vector<std::string> pictures;  // image-host paths, in order
};
