/*
 * Builds the parameter objects of the requests made before a login, and of the logout, each with
 * its own "sign" entry. Every public method passes its pairs to signedParams. That function joins
 * the pairs into a text starting with "key=" and the account salt, copies them into the object,
 * and signs the text with FuncPublic::getSignKey. The salt is signed but never sent. Settings must
 * be installed before any call.
 */
#include "core/api/SelfSignedParams.h"

#include <initializer_list>
#include <utility>

#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"

namespace {

using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

// `signedOrder` lists the pairs in the order of the request's signed text, which is not always
// the order of anything else.
kit::Value signedParams(Pairs signedOrder) {
  // For version() the signed text is "key=" + salt + "&app_type=ios", and the object holds
  // app_type and sign.
  std::string text = "key=" + Settings::shared().accountSalt();
  kit::Value params = kit::Value::object();
  for (const auto& [name, value] : signedOrder) {
    text += std::string("&") + name + "=" + value;
    params[name] = value;
  }
  params["sign"] = FuncPublic::getSignKey(text);
  return params;
}

}  // namespace

kit::Value SelfSignedParams::version() { return signedParams({{"app_type", "ios"}}); }

kit::Value SelfSignedParams::login(const std::string& account, const std::string& passwordHash,
                                   const std::string& deviceNo, const std::string& systemVersion) {
  return signedParams({{"account", account},
                       {"deviceNo", deviceNo},
                       {"password", passwordHash},
                       {"type", "0"},
                       {"system_version", systemVersion}});
}

kit::Value SelfSignedParams::smscode(const std::string& tel) { return signedParams({{"tel", tel}}); }

kit::Value SelfSignedParams::forgetpwd(const std::string& tel, const std::string& passwordHash,
                                       const std::string& code) {
  return signedParams({{"tel", tel}, {"password", passwordHash}, {"code", code}});
}

kit::Value SelfSignedParams::logout(const std::string& token) { return signedParams({{"token", token}}); }
