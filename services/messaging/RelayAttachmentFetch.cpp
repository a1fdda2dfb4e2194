#include "services/messaging/RelayAttachmentFetch.h"

#include <optional>
#include <system_error>
#include <utility>

#include "kit/foundation/Files.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/net/UrlConnection.h"

namespace services {
std::shared_ptr<RelayAttachmentFetch> RelayAttachmentFetch::start(RelayApi api, std::string token,
                                                                  std::filesystem::path folder,
                                                                  std::vector<Message> messages,
                                                                  Completion completion) {
  auto fetch = std::make_shared<RelayAttachmentFetch>(Key{}, std::move(api), std::move(token), std::move(folder),
                                                      std::move(messages), std::move(completion));
  fetch->next();
  return fetch;
}

RelayAttachmentFetch::RelayAttachmentFetch(Key, RelayApi api, std::string token, std::filesystem::path folder,
                                           std::vector<Message> messages, Completion completion)
    : api_(std::move(api)),
      token_(std::move(token)),
      folder_(std::move(folder)),
      messages_(std::move(messages)),
      completion_(std::move(completion)) {}

void RelayAttachmentFetch::next() {
  for (; index_ < messages_.size(); ++index_) {
    const MessageContent& content = messages_[index_].content;
    if (!content.carriesFile() || content.remoteUrl.empty()) continue;
    const auto url = api_.attachmentUrl(content.remoteUrl);
    if (!url) continue;  // not the service's: never fetched
    exchange_ = kit::UrlConnection::send(api_.downloadAttachment(token_, *url),
                                         [weak = weak_from_this(), url = *url](const kit::UrlResult& result) {
                                           if (const auto self = weak.lock()) self->fetched(url, result);
                                         });
    return;
  }
  // The completion may let go of this fetch.
  const Completion completion = std::move(completion_);
  completion(std::move(messages_));
}

void RelayAttachmentFetch::fetched(const std::string& url, const kit::UrlResult& result) {
  Message& message = messages_[index_++];
  // The relay's own address, whole, so the message can be fetched again from anywhere.
  message.content.remoteUrl = url;
  // attachmentUrl answered only for a plain file name at its end.
  const std::filesystem::path file = folder_ / url.substr(url.rfind('/') + 1);
  const bool received = result && result->response.statusCode == 200 && !result->data.empty();
  if (received && kit::makePrivateFolder(folder_).ok() && kit::writeFileAtomically(file, result->data).ok()) {
    message.content.localPath = file.string();
  }
  next();
}

}  // namespace services
