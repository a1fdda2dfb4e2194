#include "home/profile/ProfileApi.h"

PmrApi::Call ProfileApi::userinfo() { return {"/User/userinfo", kit::Value::object()}; }

PmrApi::Call ProfileApi::updateUser(kit::Value params) { return {"/User/UpdateUser", std::move(params)}; }

PmrApi::Call ProfileApi::kidinfo() { return {"/User/kidinfo", kit::Value::object()}; }

PmrApi::Call ProfileApi::updateKid(kit::Value params) { return {"/User/updateKid", std::move(params)}; }

PmrApi::Call ProfileApi::addCard(const std::string& cardNo, const std::string& parentId) {
  return {"/user/addCard", {{"card_no", cardNo}, {"parent_id", parentId}}};
}

PmrApi::Call ProfileApi::delCard(const std::string& cardId) { return {"/user/delCard", {{"card_id", cardId}}}; }

PmrApi::Call ProfileApi::parentDetail(const std::string& parentId) {
  return {"/user/parentDetail", {{"parent_id", parentId}}};
}

PmrApi::Call ProfileApi::lookGrow(const std::string& friendId, bool hide) {
  return {"/grow/lookGrow", {{"friend_id", friendId}, {"flag", hide ? "1" : "0"}}};
}
