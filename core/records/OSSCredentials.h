#pragma once

#include "services/ObjectStore.h"

// Where the object-store client gets its upload credentials: the school API hands the signed-in
// login a short-lived one of its own, so that no copy of the application carries a key that
// writes everywhere.
class OSSCredentials {
 public:
  static services::ObjectStoreCredentialSource source();

 private:
  OSSCredentials() = delete;
};
