#pragma once

#include <string>
#include <vector>

#include "schoolday/live/LiveModel.h"

// The cameras the user may watch, with what the list reply says beside them.
struct CameraList {
  // The prefix of the player-failure texts.
  std::string live_msg;
  // The camera cloud's access token.
  std::string token;
  // Stored rows, in server order.
  std::vector<LiveModel> cameras;
};
