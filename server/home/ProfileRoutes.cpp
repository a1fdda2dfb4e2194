/*
 * Serves the logged-in user's own profile, their child's profile, and the cards of them and the
 * child's other parents. open builds the ProfileBook over the database and seeds an empty one;
 * addTo then binds each route to a member handler. Handlers find the caller with callerAccount and
 * validate with ProfileFields. Account and child fields are written to SchoolStore, while
 * relations, the SMS number and cards go to the ProfileBook. Each handler then rereads the saved
 * record to answer. Access to other parents' data goes through isSelfOrCoParent.
 */
#include "server/home/ProfileRoutes.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "server/SchoolError.h"
#include "server/account/LoginSchoolOf.h"
#include "server/circles/GrowJson.h"
#include "server/home/ProfileBook.h"
#include "server/home/ProfileFields.h"
#include "server/home/ProfileSeed.h"
#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestNumber.h"
#include "server/store/RecordJson.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

constexpr const char* kNoKid = "暂无孩子信息";
constexpr const char* kNoParent = "家长不存在";
constexpr const char* kNoCard = "考勤卡不存在";
constexpr std::size_t kMostCardDigits = 20;

// Accepts 1 to 20 ASCII digits; an empty number or one of 21 digits is refused.
bool isCardNumber(const std::string& text) {
  return !text.empty() && text.size() <= kMostCardDigits &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

kit::Result<std::unique_ptr<ProfileRoutes>> ProfileRoutes::open(SchoolStore& store, SchoolDatabase& database,
                                                                const MediaFolder& media,
                                                                const std::filesystem::path& seedFolder) {
  auto profiles = std::make_unique<ProfileBook>(database);
  const auto seedFile = seedFolder / "profiles.json";
  // Seeding runs only when the book has no rows and the file exists, so a restart never adds the
  // demo rows twice. A seed that cannot be read makes open fail through KIT_TRY.
  if (profiles->isEmpty() && std::filesystem::exists(seedFile)) {
    const auto seed = KIT_TRY(ProfileSeed::read(seedFile));
    if (!profiles->insert(seed.kin, seed.extras, seed.cards)) {
      return kit::failure(schoolError("cannot write the demo profiles into " + database.file().string()));
    }
  }
  return std::unique_ptr<ProfileRoutes>(new ProfileRoutes(store, media, std::move(profiles)));
}

ProfileRoutes::ProfileRoutes(SchoolStore& store, const MediaFolder& media, std::unique_ptr<ProfileBook> profiles)
    : store_(store), media_(media), profiles_(std::move(profiles)) {}

ProfileRoutes::~ProfileRoutes() = default;

void ProfileRoutes::addTo(ApiRouter& router) {
  // Each route needs a session and lists no required fields. The inner lambda captures this and
  // the member pointer and calls the handler on this, so the router must not outlive this object.
  const auto route = [this, &router](std::string_view path, ApiAnswer (ProfileRoutes::*handler)(const ApiCall&)) {
    router.add(path, Access::session(), {}, [this, handler](const ApiCall& call) { return (this->*handler)(call); });
  };
  route("/Mobilev4/User/userinfo", &ProfileRoutes::userInfo);
  route("/Mobilev4/User/UpdateUser", &ProfileRoutes::updateUser);
  route("/Mobilev4/User/kidinfo", &ProfileRoutes::kidInfo);
  route("/Mobilev4/User/updateKid", &ProfileRoutes::updateKid);
  route("/Mobilev4/user/parentDetail", &ProfileRoutes::parentDetail);
  route("/Mobilev4/user/addCard", &ProfileRoutes::addCard);
  route("/Mobilev4/user/delCard", &ProfileRoutes::delCard);
}

kit::Value ProfileRoutes::ownJson(const Account& account) const {
  kit::Value user = loginUserJson(account, loginSchoolOf(store_, account));
  // The login user record carries the messaging password, so it is removed before the profile is
  // sent.
  user.erase("easemob_password");
  user["sms_tel"] = profiles_->extraOf(account.id).smsTel;
  user["card_no"] = cardsJson(account.id);
  return user;
}

kit::Value ProfileRoutes::kidProfileJson(const Account& parent, const Kid& kid) const {
  kit::Value json = kidJson(kid);
  const auto own = profiles_->kinOf(parent.id);
  json["relation"] = own ? own->relation : "";
  // The count starts at 1 for the kid's registered parent, and kin rows for that same account are
  // skipped so it is never counted twice. For example, rows for the registered parent, one second
  // parent and two relatives give parents "2" and friends "2".
  int parents = 1;  // the child's own parent account, whether or not it has a relation yet
  int relatives = 0;
  for (const auto& kin : profiles_->kinOfKid(kid.id)) {
    if (kin.role == KinRole::relative) {
      ++relatives;
    } else if (kin.accountId != kid.parentId) {
      ++parents;
    }
  }
  json["parents"] = std::to_string(parents);
  json["friends"] = std::to_string(relatives);
  const auto schoolClass = store_.schoolClass(kid.classId);
  // A missing class also leaves the kindergarten empty, and both names then fall back to empty
  // text.
  const auto kindergarten = schoolClass ? store_.kindergarten(schoolClass->kindergartenId) : std::nullopt;
  json["class_name"] = schoolClass ? schoolClass->name : "";
  json["kindergarten"] = kindergarten ? kindergarten->name : "";
  return json;
}

ApiAnswer ProfileRoutes::userInfo(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  return ApiReply::success(ownJson(account));
}

ApiAnswer ProfileRoutes::updateUser(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  const auto profile = KIT_TRY(ownProfileFrom(call, media_));
  const std::string& smsTel = call.field("sms_tel");
  if (!store_.setOwnProfile(account.id, profile)) return refuseUnsaved();
  // Account fields are saved first. The SMS number is written only when it differs from the stored
  // one, so an unchanged number costs no write.
  if (profiles_->extraOf(account.id).smsTel != smsTel && !profiles_->setSmsTel(account.id, smsTel))
    return refuseUnsaved();
  // The answer is built from the record as read back, not from the form.
  const auto saved = store_.accountById(account.id);
  if (!saved) return refuseMissingAccount();
  return ApiReply::success(ownJson(*saved), "保存成功");
}

ApiAnswer ProfileRoutes::kidInfo(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  const auto kid = store_.kidOfParent(account.id);
  if (!kid) return refuse(ApiState::notFound, kNoKid);
  return ApiReply::success(kidProfileJson(account, *kid));
}

ApiAnswer ProfileRoutes::updateKid(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  const auto kid = store_.kidOfParent(account.id);
  if (!kid) return refuse(ApiState::notFound, kNoKid);
  const auto [profile, relation] = KIT_TRY(kidChangeFrom(call, media_));
  if (!store_.setKidProfile(kid->id, profile)) return refuseUnsaved();
  // An empty relation keeps the stored one, so only a chosen relation is written.
  if (!relation.empty() && !profiles_->setRelation(account.id, kid->id, relation)) return refuseUnsaved();
  const auto saved = store_.kidOfParent(account.id);
  if (!saved) return refuse(ApiState::notFound, kNoKid);
  return ApiReply::success(kidProfileJson(account, *saved), "保存成功");
}

std::optional<RecordId> ProfileRoutes::kidIdOf(const Account& account) const {
  // A non-parent account has no child here. A registered child wins over a kin row, and only a kin
  // row with the parent role counts, not a relative's.
  if (account.type != UserType::parent) return std::nullopt;
  if (const auto kid = store_.kidOfParent(account.id)) return kid->id;
  const auto kin = profiles_->kinOf(account.id);
  if (kin && kin->role == KinRole::parent) return kin->kidId;
  return std::nullopt;
}

bool ProfileRoutes::isSelfOrCoParent(const Account& caller, RecordId accountId) const {
  if (accountId == caller.id) return true;
  const auto other = store_.accountById(accountId);
  if (!other) return false;
  const auto kid = kidIdOf(caller);
  // Two parents match only when both resolve to a child and it is the same child. A caller with no
  // child matches only themselves.
  return kid && kid == kidIdOf(*other);
}

kit::Value ProfileRoutes::cardsJson(RecordId accountId) const {
  kit::Value cards = kit::Value::array();
  for (const auto& card : profiles_->cardsOf(accountId)) {
    cards.push_back({{"id", std::to_string(card.id)}, {"no", card.no}});
  }
  return cards;
}

ApiAnswer ProfileRoutes::parentDetail(const ApiCall& call) {
  const auto caller = KIT_TRY(callerAccount(store_, call));
  const auto id = recordIdFrom(call.field("parent_id"));
  // An unreadable id, an account that is neither the caller nor a co-parent, and a missing account
  // all get the same not-found refusal.
  const auto parent = id && isSelfOrCoParent(caller, *id) ? store_.accountById(*id) : std::nullopt;
  if (!parent) return refuse(ApiState::notFound, kNoParent);
  const auto kin = profiles_->kinOf(parent->id);
  return ApiReply::success({{"id", std::to_string(parent->id)},
                            {"name", parent->realname},
                            {"tel", parent->tel},
                            {"relationship", kin ? kin->relation : ""},
                            {"card_no", cardsJson(parent->id)}});
}

ApiAnswer ProfileRoutes::addCard(const ApiCall& call) {
  const auto caller = KIT_TRY(callerAccount(store_, call));
  const std::string& parentId = call.field("parent_id");
  // An empty parent_id means the card is the caller's own; a given id must name the caller or a
  // co-parent.
  const auto owner = parentId.empty() ? std::optional<RecordId>(caller.id) : recordIdFrom(parentId);
  if (!owner || !isSelfOrCoParent(caller, *owner)) return refuse(ApiState::notFound, kNoParent);
  const std::string& no = call.field("card_no");
  if (!isCardNumber(no)) return refuse(ApiState::badRequest, "请输入正确的考勤卡号");
  const auto added = profiles_->addCard(*owner, no);
  // ProfileBook decides whether the card fits and is free. A failed write falls out of the switch
  // to the unsaved refusal, and on success the new card's id is the answer's data.
  switch (added.outcome) {
    case ProfileBook::CardAdding::added: return ApiReply::success(std::to_string(added.id), "添加成功");
    case ProfileBook::CardAdding::full: return refuse(ApiState::badRequest, "最多只能添加5张考勤卡");
    case ProfileBook::CardAdding::taken: return refuse(ApiState::badRequest, "该考勤卡已被绑定");
    case ProfileBook::CardAdding::failed: break;
  }
  return refuseUnsaved();
}

ApiAnswer ProfileRoutes::delCard(const ApiCall& call) {
  const auto caller = KIT_TRY(callerAccount(store_, call));
  const auto id = recordIdFrom(call.field("card_id"));
  const auto card = id ? profiles_->card(*id) : std::nullopt;
  // The card is found first and then its owner is checked. A bad id, a missing card and another
  // family's card all share one refusal.
  if (!card || !isSelfOrCoParent(caller, card->accountId)) return refuse(ApiState::notFound, kNoCard);
  if (!profiles_->removeCard(card->id)) return refuse(ApiState::serverError, "删除失败，请稍后再试");
  return ApiReply::success({}, "删除成功");
}

}  // namespace school
