/*
 * Handles the four self-signed login routes: login, logout, sending an SMS code and resetting the
 * password. Each handler reads fields from the ApiCall, consults the matching throttle before the
 * outcome is known, reports that outcome back, and answers with an ApiReply or a refusal. KIT_TRY
 * returns a refusal from a nested step as the handler's answer. Accounts come from the
 * SchoolStore, tokens are opened and ended by the SessionBook, and the SmsCodeBook holds the codes
 * that smsCode issues and forgetPassword checks.
 */
#include "server/account/LoginRoutes.h"

#include <cmath>

#include "server/access/Crypto.h"
#include "server/access/RequestSigner.h"
#include "server/account/LoginSchoolOf.h"
#include "server/account/SessionBook.h"
#include "server/account/SmsCodeBook.h"
#include "server/routing/ApiRouter.h"
#include "server/store/RecordJson.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

kit::Failure<ApiRefusal> unknownPhone() { return refuse(ApiState::notFound, "该手机号未注册"); }

}  // namespace

LoginRoutes::LoginRoutes(SchoolStore& store, SessionBook& sessions, SmsCodeBook& codes, SmsSender sms,
                         const AbuseLimits& limits)
    : store_(store), sessions_(sessions), codes_(codes), sms_(std::move(sms)), logins_(limits), resets_(limits) {}

void LoginRoutes::addTo(ApiRouter& router) {
  // Each route names the fields that its self-signed request carries.
  router.add("/Mobilev4/Login/login", Access::selfSigned({"account", "deviceNo", "password", "type", "system_version"}),
             [this](const ApiCall& call) { return login(call); });
  router.add("/Mobilev4/Login/logout", Access::selfSigned({"token"}),
             [this](const ApiCall& call) { return logout(call); });
  router.add("/Mobilev4/Login/smscode", Access::selfSigned({"tel"}),
             [this](const ApiCall& call) { return smsCode(call); });
  router.add("/Mobilev4/Login/forgetpwd", Access::selfSigned({"tel", "password", "code"}),
             [this](const ApiCall& call) { return forgetPassword(call); });
}

ApiAnswer LoginRoutes::login(const ApiCall& call) {
  const std::string& phone = call.field("account");
  const LoginAttempt attempt{phone, call.field("deviceNo"), call.client};
  // The throttle is checked before the store is read, so a locked attempt learns nothing about the
  // account.
  KIT_TRY(logins_.check(attempt, call.now));
  const auto account = store_.accountByPhone(phone);
  // The client sends the password hash itself, and it is compared in constant time with the stored
  // one. An unknown phone and a wrong hash give the same answer, and both count as failures.
  if (!account || !constantTimeEquals(account->passwordHash, call.field("password"))) {
    logins_.failed(attempt, call.now);
    return refuse(ApiState::badRequest, "账号或密码错误");
  }
  // Failures are cleared before the session opens, so the count is reset even if the session store
  // fails below.
  logins_.succeeded(attempt);
  const auto token = sessions_.open(account->id, call.field("deviceNo"), call.now);
  if (!token) return refuse(ApiState::serverError, "登录失败，请稍后再试");
  kit::Value user = loginUserJson(*account, loginSchoolOf(store_, *account));
  user["token"] = token.value();
  return ApiReply::success(std::move(user), "登录成功");
}

ApiAnswer LoginRoutes::logout(const ApiCall& call) {
  // Ending a login that is already over is not a failure: the user is logged out either way.
  KIT_TRY(sessions_.end(call.field("token")));
  return ApiReply::success({}, "退出成功");
}

ApiAnswer LoginRoutes::smsCode(const ApiCall& call) {
  const std::string& tel = call.field("tel");
  // Unknown phones are refused before the throttle, so they use up none of its sends.
  if (!store_.accountByPhone(tel)) return unknownPhone();
  KIT_TRY(resets_.checkSend(tel, call.client, call.now));
  // The send is counted before the code is made.
  resets_.sent(tel, call.client, call.now);
  const std::string code = codes_.issue(tel, call.now);
  // The lifetime is rounded to whole minutes for the message; 300 seconds gives 5.
  const auto minutes = std::lround(codes_.lifetimeSeconds() / 60);
  sms_(tel, "您的验证码是" + code + "，" + std::to_string(minutes) + "分钟内有效。");
  return ApiReply::success({}, "发送成功");
}

ApiAnswer LoginRoutes::forgetPassword(const ApiCall& call) {
  const std::string& tel = call.field("tel");
  const auto account = store_.accountByPhone(tel);
  if (!account) return unknownPhone();
  const std::string& hash = call.field("password");
  if (!RequestSigner::isPasswordHash(hash)) return refuse(ApiState::badRequest, "密码格式错误");
  // The guess lock is checked after the shape checks and before the code, so a locked phone gets
  // no code check at all.
  KIT_TRY(resets_.checkGuess(tel, call.now));
  switch (codes_.check(tel, call.field("code"), call.now)) {
    case SmsCodeBook::Check::missing: return refuse(ApiState::badRequest, "请先获取验证码");
    case SmsCodeBook::Check::expired: return refuse(ApiState::badRequest, "验证码已过期，请重新获取");
    // Only a wrong code counts toward the lock; missing and expired codes do not.
    case SmsCodeBook::Check::wrong: resets_.wrongCode(tel, call.now); return refuse(ApiState::badRequest, "验证码错误");
    // accepted clears the phone's wrong codes; the code itself stays in the book until discard
    // below.
    case SmsCodeBook::Check::accepted: resets_.accepted(tel); break;
  }
  // If the write fails the code is not discarded, so the same code can be tried again until it
  // expires.
  if (!store_.setPasswordHash(account->id, hash)) return refuse(ApiState::serverError, "密码重置失败，请稍后再试");
  codes_.discard(tel);
  return ApiReply::success({}, "密码重置成功");
}

}  // namespace school
