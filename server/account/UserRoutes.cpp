/*
 * Registers the password-change route, which needs a live session and the oldpwd and newpwd
 * fields.
 */
#include "server/account/UserRoutes.h"

#include "server/access/Crypto.h"
#include "server/access/RequestSigner.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/store/SchoolStore.h"

namespace school {

UserRoutes::UserRoutes(SchoolStore& store) : store_(store) {}

void UserRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/user/updatepwd", Access::session(), {"oldpwd", "newpwd"},
             [this](const ApiCall& call) { return updatePassword(call); });
}

ApiAnswer UserRoutes::updatePassword(const ApiCall& call) {
  // Gives the caller's account, or returns the refusal from callerAccount unchanged.
  const auto account = KIT_TRY(callerAccount(store_, call));
  // Both passwords arrive as hashes. The old one is compared in constant time with the stored hash
  // before the new one's shape is checked.
  if (!constantTimeEquals(account.passwordHash, call.field("oldpwd"))) {
    return refuse(ApiState::badRequest, "旧密码错误");
  }
  const std::string& hash = call.field("newpwd");
  // Only a text that passes isPasswordHash is stored as the new hash.
  if (!RequestSigner::isPasswordHash(hash)) return refuse(ApiState::badRequest, "密码格式错误");
  if (!store_.setPasswordHash(account.id, hash)) {
    return refuse(ApiState::serverError, "修改失败，请稍后再试");
  }
  return ApiReply::success({}, "修改成功");
}

}  // namespace school
