/*
 * Registers the credential route and answers each call with a fresh credential for the caller's
 * login.
 */
#include "server/media/UploadRoutes.h"

#include "server/media/UploadCredentials.h"
#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"

namespace school {

void UploadRoutes::addTo(ApiRouter& router) {
  router.add(kCredentialPath, Access::session(), {}, [this](const ApiCall& call) { return credential(call); });
}

ApiAnswer UploadRoutes::credential(const ApiCall& call) const {
  // The route is added with session access, and this dereferences call.session on that basis.
  const auto issued = credentials_.issue(*call.session, call.now);
  return ApiReply::success({{"access_key_id", issued.accessKeyId},
                            {"access_key_secret", issued.accessKeySecret},
                            {"expiration", issued.expiration}});
}

}  // namespace school
