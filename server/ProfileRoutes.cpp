/*
 * Serves the four profile endpoints for a signed-in account. It joins the account and child
 * records from SchoolStore with the relations and SMS numbers kept in a separate ProfileBook file.
 * open must run first: it opens profiles.sqlite in the data folder, and fills it from
 * profiles.json only when the book is empty and that seed exists. Each handler reloads the account
 * from the session. The update handlers write SchoolStore before ProfileBook, then read the saved
 * records back to build their reply.
 */
#include "server/ProfileRoutes.h"

#include <string>
#include <variant>

#include "server/ApiCall.h"
#include "server/ApiRouter.h"
#include "server/GrowJson.h"
#include "server/LoginSchoolOf.h"
#include "server/ProfileBook.h"
#include "server/ProfileFields.h"
#include "server/ProfileSeed.h"
#include "server/RecordJson.h"
#include "server/SchoolError.h"
#include "server/SchoolStore.h"

namespace school {
namespace {

constexpr const char* kNoKid = "暂无孩子信息";

ApiReply accountMissing() { return ApiReply::failure(ApiState::loginEnded, "账号不存在，请重新登录"); }
ApiReply notSaved() { return ApiReply::failure(ApiState::serverError, "保存失败，请稍后再试"); }

}  // namespace

kit::Result<std::unique_ptr<ProfileRoutes>> ProfileRoutes::open(SchoolStore& store, const MediaFolder& media,
                                                                const std::filesystem::path& dataFolder,
                                                                const std::filesystem::path& seedFolder) {
  const auto file = dataFolder / "profiles.sqlite";
  auto profiles = ProfileBook::open(file);
  if (!profiles) return kit::failure(schoolError("cannot open the data file " + file.string()));
  const auto seedFile = seedFolder / "profiles.json";
  // A missing seed file leaves the book empty without error, but a seed that fails to read stops
  // open.
  if (profiles->isEmpty() && std::filesystem::exists(seedFile)) {
    const auto seed = ProfileSeed::read(seedFile);
    if (!seed) return kit::failure(seed.error());
    if (!profiles->insert(seed->kin, seed->extras)) {
      return kit::failure(schoolError("cannot write the demo profiles into " + file.string()));
    }
  }
  return std::unique_ptr<ProfileRoutes>(new ProfileRoutes(store, media, std::move(profiles)));
}

ProfileRoutes::ProfileRoutes(SchoolStore& store, const MediaFolder& media, std::unique_ptr<ProfileBook> profiles)
    : store_(store), media_(media), profiles_(std::move(profiles)) {}

ProfileRoutes::~ProfileRoutes() = default;

void ProfileRoutes::addTo(ApiRouter& router) {
  // Every path is added with Access::session() and no other options; the handlers then dereference
  // call.session without checking it.
  const auto route = [this, &router](std::string_view path, ApiReply (ProfileRoutes::*handler)(const ApiCall&)) {
    router.add(path, Access::session(), {}, [this, handler](const ApiCall& call) { return (this->*handler)(call); });
  };
  route("/Mobilev4/User/userinfo", &ProfileRoutes::userInfo);
  route("/Mobilev4/User/UpdateUser", &ProfileRoutes::updateUser);
  route("/Mobilev4/User/kidinfo", &ProfileRoutes::kidInfo);
  route("/Mobilev4/User/updateKid", &ProfileRoutes::updateKid);
}

kit::Value ProfileRoutes::ownJson(const Account& account) const {
  kit::Value user = loginUserJson(account, loginSchoolOf(store_, account));
  // The login JSON carries easemob_password, which this reply drops; it adds sms_tel from
  // ProfileBook and an empty card_no list instead.
  user.erase("easemob_password");
  user["sms_tel"] = profiles_->extraOf(account.id).smsTel;
  user["card_no"] = kit::Value::array();
  return user;
}

kit::Value ProfileRoutes::kidProfileJson(const Account& parent, const Kid& kid) const {
  kit::Value json = kidJson(kid);
  const auto own = profiles_->kinOf(parent.id);
  // The relation is the asking account's own kin record, or "" when it has none.
  json["relation"] = own ? own->relation : "";
  // The loop skips kid.parentId so that account is not counted twice. With kin of the parent, one
  // other parent and two relatives, the reply gives parents "2" and friends "2".
  int parents = 1;  // the child's own parent account, whether or not it has a relation yet
  int relatives = 0;
  for (const auto& kin : profiles_->kinOfKid(kid.id)) {
    if (kin.role == KinRole::relative) {
      ++relatives;
    } else if (kin.accountId != kid.parentId) {
      ++parents;
    }
  }
  // Both counts are sent as strings.
  json["parents"] = std::to_string(parents);
  json["friends"] = std::to_string(relatives);
  const auto schoolClass = store_.schoolClass(kid.classId);
  // A missing class or kindergarten gives empty names, not a failure.
  const auto kindergarten = schoolClass ? store_.kindergarten(schoolClass->kindergartenId) : std::nullopt;
  json["class_name"] = schoolClass ? schoolClass->name : "";
  json["kindergarten"] = kindergarten ? kindergarten->name : "";
  return json;
}

ApiReply ProfileRoutes::userInfo(const ApiCall& call) {
  const auto account = store_.accountById(call.session->accountId);
  if (!account) return accountMissing();
  return ApiReply::success(ownJson(*account));
}

ApiReply ProfileRoutes::updateUser(const ApiCall& call) {
  const auto account = store_.accountById(call.session->accountId);
  if (!account) return accountMissing();
  auto profile = ownProfileFrom(call, media_);
  // The form parser returns either a refusal text, sent back as badRequest, or the profile to
  // save.
  if (auto* refusal = std::get_if<std::string>(&profile)) return ApiReply::failure(ApiState::badRequest, *refusal);
  const std::string& smsTel = call.field("sms_tel");
  if (!store_.setOwnProfile(account->id, std::get<OwnProfile>(profile))) return notSaved();
  // The SMS number is written only when it differs from the stored one, so an unchanged number
  // costs no write.
  if (profiles_->extraOf(account->id).smsTel != smsTel && !profiles_->setSmsTel(account->id, smsTel)) {
    return notSaved();
  }
  // The account is read again so the reply shows what the store now holds.
  const auto saved = store_.accountById(account->id);
  if (!saved) return accountMissing();
  return ApiReply::success(ownJson(*saved), "保存成功");
}

ApiReply ProfileRoutes::kidInfo(const ApiCall& call) {
  const auto account = store_.accountById(call.session->accountId);
  if (!account) return accountMissing();
  const auto kid = store_.kidOfParent(account->id);
  if (!kid) return ApiReply::failure(ApiState::notFound, kNoKid);
  return ApiReply::success(kidProfileJson(*account, *kid));
}

ApiReply ProfileRoutes::updateKid(const ApiCall& call) {
  const auto account = store_.accountById(call.session->accountId);
  if (!account) return accountMissing();
  const auto kid = store_.kidOfParent(account->id);
  if (!kid) return ApiReply::failure(ApiState::notFound, kNoKid);
  auto change = kidChangeFrom(call, media_);
  if (auto* refusal = std::get_if<std::string>(&change)) return ApiReply::failure(ApiState::badRequest, *refusal);
  const auto& [profile, relation] = std::get<KidChange>(change);
  if (!store_.setKidProfile(kid->id, profile)) return notSaved();
  // An empty relation leaves any stored relation as it was.
  if (!relation.empty() && !profiles_->setRelation(account->id, kid->id, relation)) return notSaved();
  const auto saved = store_.kidOfParent(account->id);
  if (!saved) return ApiReply::failure(ApiState::notFound, kNoKid);
  return ApiReply::success(kidProfileJson(*account, *saved), "保存成功");
}

}  // namespace school
