#pragma once

#include <string>

// The school's answer to whether a camera may be watched now.
struct CameraGrant {
  bool canWatch = false;
  // A refusal's words for the panel.
  std::string text;
  // The granted watch time, in seconds.
  double timelong = 0;
  // The camera cloud's access token for the viewing.
  std::string token;
};
