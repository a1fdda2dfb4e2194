/*
 * Makes a relay messaging client act as a second device of a user. The constructor starts the
 * client and logs in off the main thread, and throws if the login fails. The destructor logs out.
 * sendText sends a single-chat text and spins the main run loop until the send callback answers,
 * throwing if no answer comes in time or the answer is a failure.
 */
#include "tests/e2e/MessagingDevice.h"

#include <optional>
#include <stdexcept>

#include "kit/foundation/RunLoop.h"
#include "services/messaging/MessageContent.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/support/OffMainThread.h"

namespace e2e {

namespace {

// The most seconds the main run loop is spun while waiting for the relay's answer to one send.
constexpr double kSendSeconds = 30;

}  // namespace

MessagingDevice::MessagingDevice(const std::string& relayUrl, const std::filesystem::path& folder,
                                 const std::string& appKey, const std::string& userName, const std::string& password)
    : messaging_(std::make_shared<services::RelayMessaging>(relayUrl, folder)) {
  // The client is started before the login below.
  messaging_->start(appKey, "");
  // The login runs off the main thread; a failed result carries the description that goes into the
  // exception.
  if (const auto loggedIn = test_support::offMainThread([&] { return messaging_->login(userName, password); });
      !loggedIn) {
    throw std::runtime_error("the relay refused " + userName + ": " + loggedIn.error().description);
  }
}

MessagingDevice::~MessagingDevice() {
  // Only std::runtime_error is caught, so a relay that is already gone does not make the
  // destructor throw that.
  try {
    (void)test_support::offMainThread([&] { return messaging_->logout(false); });
  } catch (const std::runtime_error&) {
    // The relay went away first; the session ends with it.
  }
}

void MessagingDevice::sendText(const std::string& to, const std::string& text) {
  // Stays empty until the send callback stores the relay's answer, which tells "no answer yet"
  // apart from a failed answer.
  std::optional<services::MessagingResult<>> outcome;
  messaging_->sendMessage(
      to, services::ChatType::single, services::MessageContent::makeText(text),
      [&outcome](const services::Message&, const services::MessagingResult<>& result) { outcome = result; });
  // The callback is awaited on the main run loop, so that loop is pumped here; runUntil returns
  // after kSendSeconds even if no answer arrived.
  kit::RunLoop::main().runUntil([&outcome] { return outcome.has_value(); }, kSendSeconds);
  if (!outcome) throw std::runtime_error("the relay did not take the message in time");
  if (!*outcome) throw std::runtime_error("the relay refused the message: " + outcome->error().description);
}

}  // namespace e2e
