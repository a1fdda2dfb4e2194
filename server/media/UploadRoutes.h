#pragma once

#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class UploadCredentials;
struct ApiCall;

// "/Oss/credential": the signed-in caller's short-lived right to put its own uploads into the
// object store, which the application's object-store client asks for before it uploads.
class UploadRoutes {
 public:
  static constexpr const char* kCredentialPath = "/Mobilev4/Oss/credential";

  explicit UploadRoutes(const UploadCredentials& credentials) : credentials_(credentials) {}

  void addTo(ApiRouter& router);

 private:
  ApiAnswer credential(const ApiCall& call) const;

  const UploadCredentials& credentials_;
};

}  // namespace school
