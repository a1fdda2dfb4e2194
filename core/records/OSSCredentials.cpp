#include "core/records/OSSCredentials.h"

#include "core/api/PmrApi.h"
#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/text/ObjectForKey.h"

namespace {

constexpr const char* kErrorDomain = "OSSCredentials";

kit::Error refusal(const TrellHTTPResult& result) {
  if (!result) return result.error().error;
  return kit::Error::described(kErrorDomain, "the school service refused one: " + PmrReply::msg(result->body));
}

kit::Result<services::ObjectStoreCredential> credentialOf(const kit::Value& reply) {
  const kit::Value data = objectForKey(reply, "data");
  const kit::Value id = objectForKey(data, "access_key_id");
  const kit::Value secret = objectForKey(data, "access_key_secret");
  const kit::Value expiration = objectForKey(data, "expiration");
  if (!id.is_string() || !secret.is_string() || !expiration.is_number()) {
    return kit::failure(kit::Error::described(kErrorDomain, "the reply lacks its key, secret or expiration"));
  }
  return services::ObjectStoreCredential{id.get<std::string>(), secret.get<std::string>(), expiration.get<double>()};
}

}  // namespace

services::ObjectStoreCredentialSource OSSCredentials::source() {
  return [](auto answer) {
    PmrRequest::postUrl(PmrApi::uploadCredential(), nullptr, [answer](const TrellHTTPResult& result) {
      answer(PmrRequest::isOK(result, nullptr) ? credentialOf(result->body) : kit::failure(refusal(result)));
    });
  };
}
