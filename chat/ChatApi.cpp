/*
 * Builds the chat subsystem's requests as PmrApi::Call values, each a path and a body object, and
 * reads their replies through PmrReply. Most paths go through MessagingUrl::of, with "%@"
 * placeholders taking the listed values in order, and the user's messaging name fills "owner" or
 * "username". The readers for friends and labels store each row through storeEach as they read it,
 * after clearing stale cache rows. The other readers only convert rows into plain records.
 */
#include "chat/ChatApi.h"

#include "chat/RecordHandles.h"

#include "core/api/MessagingUrl.h"
#include "core/api/PmrReply.h"
#include "core/records/UserData.h"
#include "core/records/UserModel.h"

namespace {

// The compact JSON text of an array of messaging user names.
std::string jsonList(const std::vector<std::string>& names) { return kit::Value(names).dump(); }

// Read on every call rather than kept, so a call built after a different user logs in carries that
// user's name.
std::string messagingName() { return UserData::getEaseUser(); }

// The fields every kind of user row shares, each read as text; the other row readers start from
// this.
ListedUser listedUserOf(const kit::Value& row) {
  return {.easemob_username = PmrReply::text(row, "easemob_username"),
          .nickname = PmrReply::text(row, "nickname"),
          .sex = PmrReply::text(row, "sex"),
          .headerpic = PmrReply::text(row, "headerpic")};
}

FamilyMember familyMemberOf(const kit::Value& row) {
  return {listedUserOf(row), PmrReply::text(row, "id"), PmrReply::text(row, "name")};
}

ReceivedFriendRequest friendRequestOf(const kit::Value& row) {
  // The whole row is kept as the last field beside the parsed ones, and "flag" is narrowed to int.
  return {listedUserOf(row), PmrReply::text(row, "remark"), static_cast<int>(PmrReply::integer(row, "flag")), row};
}

FoundUser foundUserOf(const kit::Value& row) {
  return {listedUserOf(row), static_cast<int>(PmrReply::integer(row, "status"))};
}

}  // namespace

PmrApi::Call ChatApi::friendList() { return {MessagingUrl::of("/Friend/list"), {{"owner", messagingName()}}}; }

PmrApi::Call ChatApi::isFriend(const std::string& friendName) {
  return {MessagingUrl::of("/Friend/isFriend"), {{"owner", messagingName()}, {"friend", friendName}}};
}

// The owner goes in the query here, not the body, which is an empty object.
PmrApi::Call ChatApi::reqlist() {
  return {MessagingUrl::of("/Friend/reqlist?owner=%@", {messagingName()}), kit::Value::object()};
}

PmrApi::Call ChatApi::accept(const std::string& friendName) {
  return {MessagingUrl::of("/Friend/accept"), {{"owner", messagingName()}, {"friend", friendName}}};
}

// The search text fills the first placeholder and the owner the second.
PmrApi::Call ChatApi::search(const std::string& text) {
  return {MessagingUrl::of("/Friend/search?p=%@&owner=%@", {text, messagingName()}), kit::Value::object()};
}

PmrApi::Call ChatApi::request(const std::string& friendName, const std::string& remark) {
  return {MessagingUrl::of("/Friend/request"),
          {{"owner", messagingName()}, {"friend", friendName}, {"remark", remark}}};
}

// The query is not signed: the names go in the body as well, and the service acts on those.
PmrApi::Call ChatApi::friendDelete(const std::string& friendName) {
  // Read once so that the query and the body are sure to carry the same owner.
  const std::string owner = messagingName();
  return {MessagingUrl::of("/Friend/delete?owner=%@&friend=%@", {owner, friendName}),
          {{"owner", owner}, {"friend", friendName}}};
}

PmrApi::Call ChatApi::friendDetail(const std::string& friendName) {
  return {MessagingUrl::of("/friend/detail"), {{"friend", friendName}, {"owner", messagingName()}}};
}

PmrApi::Call ChatApi::getLabelList() {
  return {MessagingUrl::of("/Friend/getLabelList"), {{"owner", messagingName()}}};
}

PmrApi::Call ChatApi::delLabel(const std::string& labelId) {
  return {MessagingUrl::of("/Friend/delLabel"), {{"label_id", labelId}}};
}

PmrApi::Call ChatApi::addLabel(const std::string& labelName, const std::vector<std::string>& friendNames) {
  // The friend names travel as one JSON array text in a single field, e.g. {"a", "b"} is sent as
  // ["a","b"].
  return {MessagingUrl::of("/Friend/addLabel"),
          {{"owner", messagingName()}, {"label_name", labelName}, {"friends", jsonList(friendNames)}}};
}

PmrApi::Call ChatApi::editLabelName(const std::string& labelId, const std::string& labelName) {
  return {MessagingUrl::of("/Friend/editLabelName"), {{"label_id", labelId}, {"label_name", labelName}}};
}

PmrApi::Call ChatApi::getFriendListByLabel(const std::string& labelId) {
  return {MessagingUrl::of("/Friend/getFriendListByLabel"), {{"owner", messagingName()}, {"label_id", labelId}}};
}

PmrApi::Call ChatApi::addFriend2Label(const std::vector<std::string>& friendNames, const std::string& labelId) {
  return {MessagingUrl::of("/Friend/addFriend2Label"),
          {{"owner", messagingName()}, {"friends", jsonList(friendNames)}, {"label_id", labelId}}};
}

PmrApi::Call ChatApi::delFriend2Label(const std::string& friendName, const std::string& labelId) {
  return {MessagingUrl::of("/Friend/delFriend2Label"),
          {{"owner", messagingName()}, {"friend", friendName}, {"label_id", labelId}}};
}

PmrApi::Call ChatApi::getJoinedChatgroups() {
  return {MessagingUrl::of("/Chatgroups/getJoinedChatgroups"), {{"username", messagingName()}}};
}

PmrApi::Call ChatApi::getChatgroups(const std::string& groupId) {
  return {MessagingUrl::of("/Chatgroups/getChatgroups?"), {{"group_id", groupId}}};
}

PmrApi::Call ChatApi::getChatgroupsUsers(const std::string& groupId) {
  return {MessagingUrl::of("/Chatgroups/getChatgroupsUsers?"), {{"group_id", groupId}}};
}

PmrApi::Call ChatApi::editNickname(const std::string& groupId, const std::string& nickname) {
  return {MessagingUrl::of("/Chatgroups/editNickname"),
          {{"group_id", groupId}, {"username", messagingName()}, {"nickname", nickname}}};
}

PmrApi::Call ChatApi::delUsersFromChatgroups(const std::string& groupId) {
  return {MessagingUrl::of("/Chatgroups/delUsersFromChatgroups?"),
          {{"group_id", groupId}, {"username", messagingName()}}};
}

// These three paths are used as they stand, without MessagingUrl::of, and send an empty body.
PmrApi::Call ChatApi::shareInvit() { return {"/share/invit", kit::Value::object()}; }

PmrApi::Call ChatApi::userParents() { return {"/user/parents", kit::Value::object()}; }

PmrApi::Call ChatApi::userFriends() { return {"/user/friends", kit::Value::object()}; }

// --- Readers: what each reply hands its screens ---

std::vector<FriendModel> ChatApi::friendList(const kit::Value& reply) {
  // The cached friends are pruned against the reply's rows first, then friends() stores and
  // converts them, so both friend readers return the same records for the same rows.
  FriendModel::deleteNotinID(PmrReply::dataArray(reply));
  return friends(reply);
}

std::vector<FriendModel> ChatApi::friends(const kit::Value& reply) {
  return storeEach<FriendModel>(PmrReply::dataArray(reply), &FriendModel::saveFriend);
}

std::vector<FamilyMember> ChatApi::family(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, &familyMemberOf);
}

std::vector<ReceivedFriendRequest> ChatApi::friendRequests(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, &friendRequestOf);
}

std::vector<FoundUser> ChatApi::foundUsers(const kit::Value& reply) {
  // Every found row is cached as a user before the records are built from the same rows.
  for (const auto& row : PmrReply::dataArray(reply)) UserModel::saveUserModel(row);
  return PmrReply::recordsOf(reply, &foundUserOf);
}

kit::Value ChatApi::invitation(const kit::Value& reply) { return PmrReply::data(reply); }

// True only when the reply's state is notFriendsState (400); any other state, success included,
// reads as still friends.
bool ChatApi::saysNotFriends(const kit::Value& reply) { return PmrReply::state(reply) == notFriendsState; }

std::vector<GroupingModel> ChatApi::labels(const kit::Value& reply) {
  // All cached labels are deleted whatever the reply holds, so a reply with no rows leaves the
  // label cache empty.
  GroupingModel::deleteGrouping();
  return storeEach<GroupingModel>(PmrReply::dataArray(reply), &GroupingModel::saveGrouping);
}

std::string ChatApi::newLabelId(const kit::Value& reply) {
  // The id is read as text from the reply's data dictionary under "rsp_label_id".
  return PmrReply::text(PmrReply::dataDictionary(reply), "rsp_label_id");
}
