#include "account/LoginInfo.h"

#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"

namespace {

constexpr const char* kLoginInfo = "loginInfo";

}  // namespace

void LoginInfo::save(const std::string& name, const std::string& passwordHash) {
  FuncPublic::SaveDefaultInfo(kit::Value{{"name", name}, {"pwd", passwordHash}}, kLoginInfo);
}

std::string LoginInfo::name() {
  return FuncPublic::objTostr(objectForKey(FuncPublic::GetDefaultInfo(kLoginInfo), "name"));
}
