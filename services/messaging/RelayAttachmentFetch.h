#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/net/UrlExchange.h"
#include "kit/net/UrlResult.h"
#include "services/messaging/Message.h"
#include "services/messaging/RelayApi.h"

namespace services {

// Brings the files of arriving messages into this device's own folder, one after the other, so
// that each message's local path is a file of the receiver's. Only files the relay keeps are
// fetched; a file that cannot be fetched leaves its message with the remote address alone.
// Main loop only; letting go of it stops it.
class RelayAttachmentFetch : public std::enable_shared_from_this<RelayAttachmentFetch> {
 public:
  using Completion = std::function<void(std::vector<Message> messages)>;

  // `completion` gets the messages, their files fetched; at once when none has a file.
  static std::shared_ptr<RelayAttachmentFetch> start(RelayApi api, std::string token, std::filesystem::path folder,
                                                     std::vector<Message> messages, Completion completion);

  struct Key {};
  RelayAttachmentFetch(Key, RelayApi api, std::string token, std::filesystem::path folder,
                       std::vector<Message> messages, Completion completion);

 private:
  void next();
  void fetched(const std::string& url, const kit::UrlResult& result);

  const RelayApi api_;
  const std::string token_;
  const std::filesystem::path folder_;
  std::vector<Message> messages_;
  Completion completion_;
  std::size_t index_ = 0;
  kit::UrlExchange exchange_;
};

}  // namespace services
