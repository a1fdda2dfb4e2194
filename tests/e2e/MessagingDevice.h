#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace services {
class RelayMessaging;
}

namespace e2e {

// A second device of a messaging user, beside its application window: the same relay client the
// application uses, logged in with the user's messaging name and password: a message from another
// device of the user, or a twin's view of what the user's devices hold.
class MessagingDevice {
 public:
  // Throws std::runtime_error when the login fails.
  MessagingDevice(const std::string& relayUrl, const std::filesystem::path& folder, const std::string& appKey,
                  const std::string& userName, const std::string& password);
  ~MessagingDevice();

  // The device's client, for a twin screen that lists what the user received.
  const std::shared_ptr<services::RelayMessaging>& messaging() const { return messaging_; }
  // Sends a text to another user and waits until the relay took it; throws when it did not.
  void sendText(const std::string& to, const std::string& text);

 private:
  std::shared_ptr<services::RelayMessaging> messaging_;
};

}  // namespace e2e
