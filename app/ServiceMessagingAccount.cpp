/*
 * Serves login and logout on one serial queue, because the messaging client blocks, and hands each
 * outcome back on the main loop. Each outcome is turned from the client's result into a kit::Error
 * result.
 */
#include "app/ServiceMessagingAccount.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "services/Messaging.h"

namespace {

constexpr const char* kMessagingErrorDomain = "Messaging";

// The login state speaks kit::Error: the client's code and text carry over.
kit::Result<void> accountResult(const services::MessagingResult<>& answer) {
  // Success carries nothing; only a failure has a code and text to carry over.
  if (answer) return {};
  const auto& error = answer.error();
  return kit::failure(kit::Error{kMessagingErrorDomain, static_cast<int>(error.code), error.description, {}});
}

}  // namespace

ServiceMessagingAccount::ServiceMessagingAccount(std::shared_ptr<services::Messaging> messaging)
    : messaging_(std::move(messaging)), queue_(kit::DispatchQueue::serial("messaging-account")) {}

void ServiceMessagingAccount::login(const std::string& userName, const std::string& password,
                                    LoginCompletion completion) {
  // The lambda holds its own copy of the client pointer, so the client lives until the queued
  // login has run, even if the account is released first.
  queue_->async([messaging = messaging_, userName, password, completion = std::move(completion)]() mutable {
    const auto loggedIn = accountResult(messaging->login(userName, password));
    // Migration runs on the same queue before the completion is sent, so the caller only hears of
    // success once the data has been migrated.
    if (loggedIn) messaging->migrateLocalData();
    // The completion always runs on the main loop, whatever the outcome.
    kit::dispatchMain([completion = std::move(completion), loggedIn] { completion(loggedIn); });
  });
}

void ServiceMessagingAccount::logout(LogoutCompletion completion) {
  queue_->async([messaging = messaging_, completion = std::move(completion)]() mutable {
    const auto loggedOut = accountResult(messaging->logout(true));
    kit::dispatchMain([completion = std::move(completion), loggedOut] { completion(loggedOut); });
  });
}
