#include "core/records/UserModel.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/LookupsInFlight.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"

namespace {

using RowList = std::vector<std::shared_ptr<kit::Row>>;

// What a server user dictionary sets; "type" and the two keys have rules of their own.
constexpr std::array<std::string_view, 5> kProfileAttributes = {"account", "nickname", "realname", "headerpic", "sex"};

kit::Store& store() { return kit::Store::defaultStore(); }

// The users asked of the server and not yet answered.
struct UserLookups final : LookupsInFlight {};

std::string userText(const kit::Value& user, std::string_view key) {
  return FuncPublic::objTostr(objectForKey(user, key));
}

void appendMissing(RowList& rows, const RowList& more) {
  for (const auto& row : more) {
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
  }
}

// Every row that stands for the user with this id and messaging name: the rows of the id, and
// the rows of the name that carry that id or none. Without an id the name's first row lends its.
RowList rowsOfUser(std::string ids, const std::string& easemobUsername) {
  const auto& entity = UserModel::entity();
  if (ids.empty() && !easemobUsername.empty()) {
    if (const auto named = store().findFirstByAttribute(entity, "easemob_username", easemobUsername)) {
      ids = named->text("id");
    }
  }
  RowList rows;
  if (!ids.empty()) rows = store().findAll(entity, {"id == %@", ids});
  if (!easemobUsername.empty()) {
    appendMissing(rows, store().findAll(entity, {"easemob_username == %@ AND (id == %@ OR id == %@ OR id == %@)",
                                                 easemobUsername, ids, "", nullptr}));
  }
  return rows;
}

// Keeps what only the duplicate knew before it goes.
void mergeInto(kit::Row& kept, const kit::Row& duplicate) {
  for (const auto& attribute : UserModel::entity().attributes()) {
    if (kept.text(attribute.name).empty() && !duplicate.text(attribute.name).empty()) {
      kept.setText(attribute.name, duplicate.text(attribute.name));
    }
  }
}

std::shared_ptr<kit::Row> loggedInUserRow() {
  const std::string ids = UserData::getUserID();
  if (ids.empty()) return nullptr;
  return store().findFirstByAttribute(UserModel::entity(), "id", ids);
}

std::optional<std::string> loggedInUserSwitch(std::string_view attribute) {
  const auto row = loggedInUserRow();
  if (!row || row->isNull(attribute)) return std::nullopt;
  return row->text(attribute);
}

void saveLoggedInUserSwitch(std::string_view attribute, const kit::Value& state) {
  if (const auto row = loggedInUserRow()) row->setText(attribute, FuncPublic::objTostr(state));
  store().saveOrKeepPending();
}

std::optional<UserModel> modelOf(std::shared_ptr<kit::Row> row) {
  if (!row) return std::nullopt;
  return UserModel(std::move(row));
}

}  // namespace

const kit::EntityDescription& UserModel::entity() {
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "UserModel",
      {"id", "account", "nickname", "realname", "headerpic", "sex", "type", "easemob_username", "tel", "birthday",
       "isPush", "isVoice"},
      // Users are looked up by id and by messaging name, once per row of every list of people.
      {{{"id"}}, {{"easemob_username"}}});
  return description;
}

void UserModel::saveUserModel(const kit::Value& user) {
  if (!user.is_object()) return;
  const std::string ids = userText(user, "id");
  const std::string easemobUsername = userText(user, "easemob_username");
  if (ids.empty() && easemobUsername.empty()) {
    kit::log("UserModel: a user without id and messaging name is not cached");
    return;
  }

  RowList rows = rowsOfUser(ids, easemobUsername);
  const auto row = rows.empty() ? store().insert(entity()) : rows.front();
  for (std::size_t index = 1; index < rows.size(); ++index) {
    mergeInto(*row, *rows[index]);
    store().deleteRow(rows[index]);
  }

  if (!ids.empty()) row->setText("id", ids);
  if (!easemobUsername.empty()) row->setText("easemob_username", easemobUsername);
  for (const std::string_view attribute : kProfileAttributes) {
    if (user.contains(attribute)) row->setText(attribute, userText(user, attribute));
  }
  if (!FuncPublic::isEmpty(objectForKey(user, "type"))) row->setText("type", userText(user, "type"));
  store().saveOrKeepPending();
}

std::optional<UserModel> UserModel::findWithEaseName(const std::string& easemobUsername) {
  if (easemobUsername.empty()) return std::nullopt;
  auto row = store().findFirstByAttribute(entity(), "easemob_username", easemobUsername);
  if (!row) refreshUser(easemobUsername);
  return modelOf(std::move(row));
}

std::optional<UserModel> UserModel::findWithId(const std::string& ids) {
  if (ids.empty()) return std::nullopt;
  return modelOf(store().findFirstByAttribute(entity(), "id", ids));
}

void UserModel::refreshUser(const std::string& easemobUsername) {
  auto ticket = store().userInfo<UserLookups>().begin(easemobUsername);
  if (!ticket) return;
  PmrRequest::postUrl(PmrApi::userInfo(easemobUsername), nullptr,
                      [easemobUsername, ticket](const TrellHTTPResult& result) {
                        ticket->release();
                        if (!PmrReply::succeeded(result)) return;
                        saveUserModel(PmrReply::data(result->body));
                        // An answer about someone else leaves the name missing: announcing it
                        // would only make the screens ask again.
                        if (!store().findFirstByAttribute(entity(), "easemob_username", easemobUsername)) return;
                        kit::NotificationCenter::defaultCenter().post(MessageListNotification, std::nullopt);
                      });
}

std::optional<std::string> UserModel::getPushState() { return loggedInUserSwitch("isPush"); }

void UserModel::savePushStateWithString(const kit::Value& state) { saveLoggedInUserSwitch("isPush", state); }

std::optional<std::string> UserModel::getVoiceState() { return loggedInUserSwitch("isVoice"); }

void UserModel::saveVoiceSateWithString(const kit::Value& state) { saveLoggedInUserSwitch("isVoice", state); }

UserModel::UserModel(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

std::string UserModel::id() const { return row_->text("id"); }
std::string UserModel::account() const { return row_->text("account"); }
std::string UserModel::nickname() const { return row_->text("nickname"); }
std::string UserModel::realname() const { return row_->text("realname"); }
std::string UserModel::headerpic() const { return row_->text("headerpic"); }
std::string UserModel::sex() const { return row_->text("sex"); }
std::string UserModel::type() const { return row_->text("type"); }
std::string UserModel::easemob_username() const { return row_->text("easemob_username"); }
std::string UserModel::tel() const { return row_->text("tel"); }
std::string UserModel::birthday() const { return row_->text("birthday"); }
std::string UserModel::isPush() const { return row_->text("isPush"); }
std::string UserModel::isVoice() const { return row_->text("isVoice"); }
