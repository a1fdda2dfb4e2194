#pragma once

#include <string>

#include "home/profile/UserInfoForm.h"
#include "kit/foundation/Value.h"

// The logged-in user's own profile as its editor holds it.
struct OwnProfile {
  // Kept whole as "mUserInfo": the login's ids and messaging credentials ride along with the form.
  kit::Value udic = kit::Value::object();
  std::string headerpic;  // a path on the image host
  UserInfoForm form;
};
