#pragma once

#include "core/api/PmrApi.h"

// The profile editors' requests of the school API, for PmrRequest::postUrl.
class ProfileApi {
 public:
  // "/User/userinfo": the logged-in user's own profile.
  static PmrApi::Call userinfo();
  // "/User/UpdateUser": the own profile's form fields.
  static PmrApi::Call updateUser(kit::Value params);
  // "/User/kidinfo": the logged-in parent's child.
  static PmrApi::Call kidinfo();
  // "/User/updateKid": the child's avatar, sex and birthday and the parent's relation to it.
  static PmrApi::Call updateKid(kit::Value params);

 private:
  ProfileApi() = delete;
};
