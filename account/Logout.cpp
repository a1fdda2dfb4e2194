/*
 * Ends the login: with no stored token it opens the login screen at once; otherwise it posts the
 * logout and opens that screen only on an OK reply.
 */
#include "account/Logout.h"

#include <string>

#include "app/frame/BaseViewController.h"
#include "core/api/PmrApi.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"

void Logout::run(const std::shared_ptr<BaseViewController>& owner) {
  const std::string token = UserData::getUtoken();
  if (FuncPublic::isEmpty(token)) {
    FuncPublic::ToLogin();
    return;
  }
  PmrRequest::postUrl(PmrApi::logout(token), owner, [](const TrellHTTPResult& result) {
    if (PmrRequest::isOK(result, nullptr)) FuncPublic::ToLogin();
  });
}
