#include "app/ServiceMessagingAccount.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "services/Messaging.h"

namespace {

constexpr const char* kMessagingErrorDomain = "Messaging";

}  // namespace

ServiceMessagingAccount::ServiceMessagingAccount(std::shared_ptr<services::Messaging> messaging)
    : messaging_(std::move(messaging)), queue_(kit::DispatchQueue::serial("messaging-account")) {}

void ServiceMessagingAccount::login(const std::string& userName, const std::string& password,
                                    LoginCompletion completion) {
  queue_->async([messaging = messaging_, userName, password, completion = std::move(completion)]() mutable {
    kit::Result<void> loggedIn;
    if (const auto error = messaging->login(userName, password)) {
      loggedIn = kit::failure(kit::Error{kMessagingErrorDomain, static_cast<int>(error->code), error->description, {}});
    } else {
      messaging->migrateLocalData();
    }
    kit::dispatchMain([completion = std::move(completion), loggedIn] { completion(loggedIn); });
  });
}

void ServiceMessagingAccount::logout(std::function<void(bool succeeded)> completion) {
  queue_->async([messaging = messaging_, completion = std::move(completion)]() mutable {
    const bool succeeded = !messaging->logout(true);
    kit::dispatchMain([completion = std::move(completion), succeeded] { completion(succeeded); });
  });
}
