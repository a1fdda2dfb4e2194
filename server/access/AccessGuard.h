#pragma once

#include <optional>

#include "kit/foundation/Result.h"
#include "server/access/Access.h"
#include "server/routing/ApiRefusal.h"
#include "server/routing/FormFields.h"
#include "server/store/SchoolRecords.h"

namespace school {

class RequestSigner;
class SessionBook;

// Checks a request's "sign" and token against a route's access.
class AccessGuard {
 public:
  // An admitted caller: its login, or none for self-signed and device-signed requests.
  using Admitted = std::optional<Session>;

  AccessGuard(const RequestSigner& signer, const SessionBook& sessions);

  // The admitted caller, or why the request is refused.
  kit::Result<Admitted, ApiRefusal> admit(const Access& access, const FormFields& body, const FormFields& query,
                                          double now) const;

 private:
  // The ordinary sign over the body's fields; a URL's query is not signed.
  bool ordinarySignMatches(const FormFields& body, const std::string& token, const std::string& deviceId) const;
  kit::Result<Admitted, ApiRefusal> admitSelfSigned(const Access& access, const FormFields& body) const;
  kit::Result<Admitted, ApiRefusal> admitByDevice(const Access& access, const FormFields& body, const FormFields& query,
                                                  double now) const;

  const RequestSigner& signer_;
  const SessionBook& sessions_;
};

}  // namespace school
