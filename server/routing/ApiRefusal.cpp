#include "server/routing/ApiRefusal.h"

#include "kit/foundation/Log.h"

namespace school {
namespace {

constexpr const char* kUnsaved = "保存失败，请稍后再试";

}  // namespace

// The caller learns only that nothing was saved; the log keeps why.
ApiRefusal::ApiRefusal(const kit::Error& error) : ApiRefusal(ApiState::serverError, kUnsaved) {
  kit::log("write refused as unsaved: ", error);
}

kit::Failure<ApiRefusal> refuse(ApiState state, std::string msg) {
  return kit::failure(ApiRefusal(state, std::move(msg)));
}

kit::Failure<ApiRefusal> refuseMissingAccount() { return refuse(ApiState::loginEnded, "账号不存在，请重新登录"); }

kit::Failure<ApiRefusal> refuseUnsaved() { return refuse(ApiState::serverError, kUnsaved); }

}  // namespace school
