#include "core/records/PushModel.h"

#include <string>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "kit/foundation/NotificationCenter.h"
#include "services/Messaging.h"

namespace {

kit::Store& defaultStore() { return kit::Store::defaultStore(); }

// The logged-in user's rows of a code.
kit::Predicate userRowsOfCode(long code) {
  return {"code == %@ AND mr_user == %@", std::to_string(code), UserData::getUserID()};
}

void markRead(const std::string& from, const std::string& messageId) {
  const auto messaging = AppContext::current().systemMessages;
  if (!messaging || messageId.empty()) return;
  if (const auto conversation = messaging->conversation(from, services::ChatType::single, false)) {
    conversation->markMessageAsRead(messageId);
  }
}

}  // namespace

const kit::EntityDescription& PushModel::entity() {
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "PushModel", {"message_id", "from", "code", "flag", "res", "mr_user", "bodies"},
      // Counted by user and code for every badge; a message is checked by id before it is kept.
      {{{"mr_user", "code"}}, {{"message_id"}}});
  return description;
}

bool PushModel::savePushMessage(const services::Message& message) {
  const std::string user = UserData::getUserID();
  if (!message.messageId.empty() &&
      defaultStore().count(entity(), {"message_id == %@ AND mr_user == %@", message.messageId, user}) > 0) {
    return false;
  }
  const kit::Value& ext = message.content.ext;
  const auto row = defaultStore().insert(entity());
  row->setText("message_id", message.messageId);
  row->setText("from", message.from);
  row->setText("code", FuncPublic::objTostr(objectForKey(ext, "code")));
  row->setText("flag", FuncPublic::objTostr(objectForKey(ext, "flag")));
  row->setText("res", FuncPublic::objTostr(objectForKey(ext, "res")));
  row->setText("mr_user", user);
  defaultStore().saveOrKeepPending();
  return true;
}

std::size_t PushModel::countByCode(long code) { return defaultStore().count(entity(), userRowsOfCode(code)); }

void PushModel::deletePushByCode(long code) {
  for (const auto& row : defaultStore().findAll(entity(), userRowsOfCode(code))) {
    const std::string from = row->text("from");
    const std::string messageId = row->text("message_id");
    defaultStore().deleteRow(row);
    markRead(from, messageId);
  }
  defaultStore().saveOrKeepPending();
  auto& center = kit::NotificationCenter::defaultCenter();
  center.post(MessageListNotification, std::nullopt);
  center.post(PushRedNotification);
}
