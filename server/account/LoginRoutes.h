/*
 * Declares the handler object for the login routes. It holds references to the store, the session
 * book and the code book, and owns its login and reset throttles, both built from the abuse
 * limits.
 */
#pragma once

#include "server/access/AbuseLimits.h"
#include "server/access/LoginThrottle.h"
#include "server/access/ResetThrottle.h"
#include "server/account/SmsSender.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class SchoolStore;
class SessionBook;
class SmsCodeBook;
struct ApiCall;

// Logging in and out, and the password reset by SMS code: the self-signed requests.
class LoginRoutes {
 public:
  LoginRoutes(SchoolStore& store, SessionBook& sessions, SmsCodeBook& codes, SmsSender sms, const AbuseLimits& limits);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer login(const ApiCall& call);
  ApiAnswer logout(const ApiCall& call);
  ApiAnswer smsCode(const ApiCall& call);
  ApiAnswer forgetPassword(const ApiCall& call);

  // These are references: the store, session book and code book must outlive this object.
  SchoolStore& store_;
  SessionBook& sessions_;
  SmsCodeBook& codes_;
  SmsSender sms_;
  // Each throttle keeps its counts for as long as this object lives.
  LoginThrottle logins_;
  ResetThrottle resets_;
};

}  // namespace school
