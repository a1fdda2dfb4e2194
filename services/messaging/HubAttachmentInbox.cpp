#include "services/messaging/HubAttachmentInbox.h"

#include <utility>

#include "kit/foundation/Files.h"

namespace services {

HubAttachmentInbox::HubAttachmentInbox(std::shared_ptr<MessagingHub> hub, std::string userName,
                                       std::filesystem::path folder, std::weak_ptr<MessagingInbox> inbox)
    : hub_(std::move(hub)), userName_(std::move(userName)), folder_(std::move(folder)), inbox_(std::move(inbox)) {}

void HubAttachmentInbox::receive(const std::vector<Message>& messages) {
  const auto inbox = inbox_.lock();
  if (!inbox) return;
  auto fetched = messages;
  for (auto& message : fetched) fetch(message);
  inbox->receive(fetched);
}

void HubAttachmentInbox::fetch(Message& message) const {
  auto& content = message.content;
  if (!content.carriesFile() || !content.remoteUrl.starts_with(MessagingHub::attachmentScheme)) return;
  content.localPath.clear();
  const auto bytes = hub_->attachment(userName_, content.remoteUrl);
  if (!bytes) return;
  // The address after the scheme is the hub's unguessable id with the file's extension.
  const auto file = folder_ / content.remoteUrl.substr(MessagingHub::attachmentScheme.size());
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (!error && kit::writeFileAtomically(file, *bytes).ok()) content.localPath = file.string();
}

void HubAttachmentInbox::receive(const GroupEvent& event) {
  if (const auto inbox = inbox_.lock()) inbox->receive(event);
}

void HubAttachmentInbox::receive(const std::vector<ReadAck>& acks) {
  if (const auto inbox = inbox_.lock()) inbox->receive(acks);
}

void HubAttachmentInbox::connectionChanged(ConnectionState state) {
  if (const auto inbox = inbox_.lock()) inbox->connectionChanged(state);
}

void HubAttachmentInbox::loggedInElsewhere() {
  if (const auto inbox = inbox_.lock()) inbox->loggedInElsewhere();
}

}  // namespace services
