#pragma once

#include "core/api/PmrApi.h"

// The profile editors' requests of the school API, for PmrRequest::postUrl.
class ProfileApi {
 public:
  // "/User/userinfo": the logged-in user's own profile.
  static PmrApi::Call userinfo();
  // "/User/UpdateUser": the own profile's form fields.
  static PmrApi::Call updateUser(kit::Value params);

 private:
  ProfileApi() = delete;
};
