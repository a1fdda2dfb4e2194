/*
 * Decides whether an API request may proceed. admit requires a "sign" field, sends self-signed
 * routes to admitSelfSigned, and refuses a query that contradicts the signed body. It then either
 * checks the token's session and the ordinary sign, or, for a token-less device route, tries each
 * device the route's lookup names. Every sign comparison goes through constantTimeEquals.
 */
#include "server/access/AccessGuard.h"

#include "server/access/Crypto.h"
#include "server/access/RequestSigner.h"
#include "server/account/SessionBook.h"

namespace school {
namespace {

const std::string kSign = "sign";
const std::string kToken = "token";

kit::Failure<ApiRefusal> badSign() { return refuse(ApiState::badSign, "签名错误"); }
kit::Failure<ApiRefusal> loginEnded() { return refuse(ApiState::loginEnded, "登录已失效，请重新登录"); }

}  // namespace

AccessGuard::AccessGuard(const RequestSigner& signer, const SessionBook& sessions)
    : signer_(signer), sessions_(sessions) {}

kit::Result<AccessGuard::Admitted, ApiRefusal> AccessGuard::admit(const Access& access, const FormFields& body,
                                                                  const FormFields& query, double now) const {
  // Checked before the access kind, so no route of any kind is admitted without a sign.
  if (fieldOf(body, kSign).empty()) return refuse(ApiState::badRequest, "缺少参数: sign");
  if (access.kind() == Access::Kind::selfSigned) return admitSelfSigned(access, body);
  // The sign covers the body alone. A route may read a name from either, so a query may repeat a
  // signed name but never give it another value.
  for (const auto& [name, value] : query) {
    const auto signedValue = body.find(name);
    if (signedValue != body.end() && signedValue->second != value) {
      return refuse(ApiState::badRequest, "参数不一致: " + name);
    }
  }

  const std::string& token = fieldOf(body, kToken);
  if (token.empty()) {
    if (access.kind() == Access::Kind::sessionOrDevice) return admitByDevice(access, body, query, now);
    return loginEnded();
  }
  const auto lookup = sessions_.find(token, now);
  // An ended session is refused before any sign check.
  if (lookup.status == SessionBook::Status::ended) return loginEnded();
  // The device number comes from the stored session, so a sign made with any other device fails.
  // The sign is checked before expiry, so only a caller whose sign matches learns that the token
  // expired.
  if (!ordinarySignMatches(body, token, lookup.session->deviceNo)) return badSign();
  if (lookup.status == SessionBook::Status::expired) {
    return refuse(ApiState::tokenExpired, "登录已过期，请重新登录");
  }
  return Admitted(lookup.session);
}

kit::Result<AccessGuard::Admitted, ApiRefusal> AccessGuard::admitSelfSigned(const Access& access,
                                                                            const FormFields& body) const {
  std::vector<std::pair<std::string, std::string>> signedFields;
  signedFields.reserve(access.signedFields().size());
  // The signed text follows the route's order of names, not the body's.
  for (const auto& name : access.signedFields()) signedFields.emplace_back(name, fieldOf(body, name));
  if (!constantTimeEquals(signer_.selfSign(signedFields), fieldOf(body, kSign))) return badSign();
  return Admitted();
}

kit::Result<AccessGuard::Admitted, ApiRefusal> AccessGuard::admitByDevice(const Access& access, const FormFields& body,
                                                                          const FormFields& query, double now) const {
  const auto devices = access.deviceLookup()(body, query, now);
  for (const auto& device : devices) {
    // Empty device ids are skipped, and the sign is computed with an empty token.
    if (!device.empty() && ordinarySignMatches(body, "", device)) return Admitted();
  }
  // No candidate device reads as an ended login, while candidates that all fail read as a bad
  // sign.
  return devices.empty() ? loginEnded() : badSign();
}

bool AccessGuard::ordinarySignMatches(const FormFields& body, const std::string& token,
                                      const std::string& deviceId) const {
  const std::string& sign = fieldOf(body, kSign);
  FormFields signedFields = body;
  // The sign cannot cover itself, so it leaves the signed set.
  signedFields.erase(kSign);
  if (constantTimeEquals(signer_.ordinarySign(signedFields, token, deviceId), sign)) return true;
  // A caller that passed an empty "sign" had it signed along with the rest.
  signedFields.emplace(kSign, "");
  return constantTimeEquals(signer_.ordinarySign(signedFields, token, deviceId), sign);
}

}  // namespace school
