/*
 * Serves the friend-request routes: the requests the signed-in account has received, accepting
 * one, finding a colleague by phone number, asking someone, and the share text that invites
 * newcomers. Pending and accepted requests are read from `requests_`, and friendships from
 * `friends_`. Any change that makes two accounts friends goes through `changes_.befriend`, so the
 * request and the friendship are written together. A stored new request is then announced to the
 * asked user through the optional relay.
 */
#include "server/chat/FriendRequestRoutes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"
#include "server/chat/FriendBook.h"
#include "server/chat/FriendJson.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/FriendshipChanges.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayError.h"
#include "server/relay/RelayMessage.h"
#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/TextLimits.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// Refusal texts shown to the user; `kNoSuchUser` answers every lookup that fails, so a caller
// cannot tell an unknown account from one it may not see.
constexpr const char* kNoSuchUser = "没有找到该用户";
constexpr const char* kWholeNumber = "请输入完整的手机号";
constexpr const char* kAlreadyFriends = "你们已经是好友了";
constexpr const char* kWriteFailed = "操作失败，请稍后再试";
constexpr std::size_t kPhoneDigits = 11;

// The search's "status": already friends, may be added at once (they asked first), needs the
// other's consent.
constexpr const char* kStatusFriend = "1";
constexpr const char* kStatusAskedFirst = "2";
constexpr const char* kStatusStranger = "0";

// A request row's "flag": accepted, or waiting for the asked user.
constexpr const char* kFlagAccepted = "1";
constexpr const char* kFlagPending = "0";

// A whole phone number: a partial one would let a caller list accounts by guessing.
bool isWholePhoneNumber(const std::string& text) {
  return text.size() == kPhoneDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// `relay` may be null, and then no request is announced. `apiBaseUrl` is only the fallback origin
// for the invitation's download link.
FriendRequestRoutes::FriendRequestRoutes(const SchoolStore& store, const FriendBook& friends,
                                         FriendRequestBook& requests, FriendshipChanges& changes, Relay* relay,
                                         std::string apiBaseUrl)
    : store_(store),
      friends_(friends),
      requests_(requests),
      changes_(changes),
      relay_(relay),
      apiBaseUrl_(std::move(apiBaseUrl)) {}

// Every route needs a signed-in session. The accept and request routes also list "friend" as a
// field the call must carry.
void FriendRequestRoutes::addTo(ApiRouter& router) {
  router.add("/EaseMob/Friend/reqlist", Access::session(), [this](const ApiCall& call) { return requestList(call); });
  router.add("/EaseMob/Friend/accept", Access::session(), {"friend"},
             [this](const ApiCall& call) { return accept(call); });
  router.add("/EaseMob/Friend/search", Access::session(), [this](const ApiCall& call) { return search(call); });
  router.add("/EaseMob/Friend/request", Access::session(), {"friend"},
             [this](const ApiCall& call) { return request(call); });
  router.add("/Mobilev4/share/invit", Access::session(), [this](const ApiCall& call) { return invitation(call); });
}

// A requester whose account is gone is left out rather than shown blank.
ApiAnswer FriendRequestRoutes::requestList(const ApiCall& call) {
  kit::Value rows = kit::Value::array();
  // `receivedBy` also yields requests that were already accepted, which is why each row carries a
  // flag rather than only pending ones being listed.
  for (const auto& received : requests_.receivedBy(call.session->accountId)) {
    const auto requester = store_.accountById(received.fromId);
    if (!requester) continue;
    auto row = friendJson(*requester, std::nullopt);
    row["remark"] = received.remark;
    row["flag"] = received.accepted ? kFlagAccepted : kFlagPending;
    rows.push_back(std::move(row));
  }
  return ApiReply::success(std::move(rows));
}

ApiAnswer FriendRequestRoutes::accept(const ApiCall& call) {
  const RecordId asking = call.session->accountId;
  // The "friend" field names the requester by messaging name, and the request must run from that
  // account to the asking one. An unknown name and a missing request get the same refusal.
  const auto requester = store_.accountByMessagingName(call.field("friend"));
  if (!requester || !requests_.isPending(requester->id, asking)) {
    return refuse(ApiState::notFound, FriendRequestBook::noSuchRequestMessage);
  }
  // Whatever refusal `befriend` gives, including a request that stopped being pending in the
  // meantime, is answered as a failed write.
  if (!changes_.befriend(requester->id, asking)) return refuse(ApiState::serverError, kWriteFailed);
  return ApiReply::success();
}

// Only a whole number of the asking user's own kindergarten is found, and an unknown number reads
// the same as one of another kindergarten.
ApiAnswer FriendRequestRoutes::search(const ApiCall& call) {
  const std::string& phone = call.queryField("p");
  // The number is checked before any account is read. "12345678901" passes; "1234567890" or
  // "1234567890a" is refused.
  if (!isWholePhoneNumber(phone)) return refuse(ApiState::badRequest, kWholeNumber);
  const auto asking = store_.accountById(call.session->accountId);
  const auto found = store_.accountByPhone(phone);
  // A missing asking account, an unknown number and a number of another kindergarten all give the
  // same not-found answer.
  if (!asking || !found || found->kindergartenId != asking->kindergartenId) {
    return refuse(ApiState::notFound, kNoSuchUser);
  }
  // Only a number of the asker's own kindergarten gets here, so a search for one's own number is
  // answered as such rather than as not found.
  if (found->id == asking->id) return refuse(ApiState::badRequest, FriendBook::notOneselfMessage);
  auto row = friendJson(*found, std::nullopt);
  // Friendship is tested first, so two friends read "1" even if a stale request remains. Otherwise
  // a pending request from the found account to the asker reads "2", and anything else reads "0".
  row["status"] = friends_.areFriends(asking->id, found->id)   ? kStatusFriend
                  : requests_.isPending(found->id, asking->id) ? kStatusAskedFirst
                                                               : kStatusStranger;
  return ApiReply::success(kit::Value::array({std::move(row)}));
}

// One who asked the asking user first becomes a friend at once; otherwise the request waits for
// the other, who hears of it through the relay.
ApiAnswer FriendRequestRoutes::request(const ApiCall& call) {
  const auto asking = store_.accountById(call.session->accountId);
  if (!asking) return refuse(ApiState::notFound, kNoSuchUser);
  // The other account must share the asker's kindergarten, or it reads as not found.
  const auto other = colleagueByMessagingName(*asking, call.field("friend"));
  if (!other) return refuse(ApiState::notFound, kNoSuchUser);
  if (other->id == asking->id) return refuse(ApiState::badRequest, FriendBook::notOneselfMessage);
  const std::string& remark = call.field("remark");
  // The remark is length-checked before the friendship state, so an overlong remark is refused
  // even between friends.
  KIT_TRY(withinLimit(StoredText::friendRemark, remark));
  if (friends_.areFriends(asking->id, other->id)) {
    return refuse(ApiState::alreadyFriends, kAlreadyFriends);
  }
  // The other already asked the asker, so the reverse request is accepted on the spot. The answer
  // is the `becameFriends` state with the already-friends text, not a success.
  if (requests_.isPending(other->id, asking->id)) {
    if (!changes_.befriend(other->id, asking->id)) return refuse(ApiState::serverError, kWriteFailed);
    return refuse(ApiState::becameFriends, kAlreadyFriends);
  }
  // The request is stored before it is announced, so a failed announcement still leaves it in the
  // requests list.
  if (!requests_.ask(asking->id, other->id, remark)) return refuse(ApiState::serverError, kWriteFailed);
  tellOfRequest(*asking, *other, remark);
  return ApiReply::success(kit::Value::object(), "发送成功");
}

ApiAnswer FriendRequestRoutes::invitation(const ApiCall& call) const {
  // The caller's origin is preferred when the call has one. `url` and `share_url` are the same
  // download page.
  const std::string download = call.originOr(apiBaseUrl_) + "/Html5/Mobilev4/download";
  return ApiReply::success({{"title", "芽芽屋家园"},
                            {"content", "我在芽芽屋家园和老师、家长们交流孩子的成长，快来加入吧！"},
                            {"url", download},
                            {"share_url", download},
                            {"logo", "seed/kindergarten/logo1.jpg"},
                            {"piclist", kit::Value::array()}});
}

std::optional<Account> FriendRequestRoutes::colleagueByMessagingName(const Account& asking,
                                                                     const std::string& name) const {
  auto other = store_.accountByMessagingName(name);
  // An account of another kindergarten is treated exactly like an unknown name.
  if (!other || other->kindergartenId != asking.kindergartenId) return std::nullopt;
  return other;
}

void FriendRequestRoutes::tellOfRequest(const Account& from, const Account& to, const std::string& remark) const {
  // An asked user without a messaging name cannot be reached, so nothing is sent.
  if (!relay_ || to.easemobUsername.empty()) return;
  const kit::Value ext = {{"req_acc_id", std::to_string(from.id)},
                          {"req_username", from.easemobUsername},
                          {"req_nickname", from.nickname},
                          {"req_headerpic", from.headerpic},
                          {"remark", remark}};
  // The body is the command for `requestAction`, sent as `commandSender`. `ext` carries the
  // requester's id, messaging name, nickname, avatar and the remark, so the receiver can show the
  // request without a lookup.
  if (const auto sent =
          relay_->sendSystemMessage(commandSender, to.easemobUsername, RelayMessage::commandBody(requestAction), ext);
      !sent) {
    // A failed send is only logged; the request itself stays stored and the caller still gets a
    // success.
    kit::log("friend request to ", to.easemobUsername, " not sent: ", textOf(sent.error()));
  }
}

}  // namespace school
