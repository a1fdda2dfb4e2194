#pragma once

#include <string>

// A user as the chat lists of the server name one in a row: the avatar, the name shown and the
// messaging user name a tap opens. Missing fields read as the empty text.
struct ListedUser {
  std::string easemob_username;
  std::string nickname;
  std::string sex;        // "2" female
  std::string headerpic;  // a path on the image host
};
