#include "app/ServiceMessagingAccount.h"

#include <utility>

#include "services/Messaging.h"

ServiceMessagingAccount::ServiceMessagingAccount(std::shared_ptr<services::Messaging> messaging)
    : messaging_(std::move(messaging)) {}

std::optional<std::string> ServiceMessagingAccount::login(const std::string& userName, const std::string& password) {
  if (const auto error = messaging_->login(userName, password)) return error->description;
  messaging_->migrateLocalData();
  return std::nullopt;
}

bool ServiceMessagingAccount::logout() { return !messaging_->logout(true); }
