/*
 * Bridges the messaging client to the relay through at most one live RelayConnection, kept under
 * mutex_. login, logout and the fetch methods block through perform(), so they must run off the
 * main thread. send and sendReadAck build request steps at once and push them onto the shared
 * RelaySendQueue on the main loop. Each queued step reads the session's token only when its turn
 * comes, so a message queued before a logout fails as notLoggedIn. Replacing or ending a session
 * stops the old connection and sends the relay a logout that nothing waits for.
 */
#include "services/messaging/RelayTransport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlConnection.h"
#include "services/messaging/MessagingUserName.h"
#include "services/messaging/RelayConnection.h"
#include "services/messaging/RelayCursor.h"
#include "services/messaging/RelayExchange.h"
#include "services/messaging/RelayMessageJson.h"
#include "services/messaging/RelaySendQueue.h"

namespace services {
namespace {

MessagingError notLoggedIn() { return MessagingError::make(MessagingErrorCode::notLoggedIn); }
MessagingError transportUnavailable() { return MessagingError::make(MessagingErrorCode::serviceUnavailable); }

// The session's token while it lives; nothing once it ended.
std::optional<std::string> liveToken(const std::weak_ptr<RelayConnection>& session) {
  const auto live = session.lock();
  // A stopped connection gives nothing, not its cleared token.
  if (!live || live->isStopped()) return std::nullopt;
  return live->token();
}

// A file that only this device has: the relay must keep it before the message can name it.
bool needsUpload(const MessageContent& content) {
  // For example, an image with a local path and no remote address needs an upload, but one that
  // already has a remote address does not.
  return content.carriesFile() && content.remoteUrl.empty() && !content.localPath.empty();
}

// The file's own extension when it is a plain one, else one that fits its kind.
std::string extensionOf(const MessageContent& content) {
  // Lowercased and without the dot: "Photo.JPEG" becomes "jpeg", and for "a.tar.gz" only "gz" is
  // looked at.
  std::string extension = std::filesystem::path(content.localPath).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // At most five lowercase letters or digits; for example, a video named "clip.mov~" falls through
  // to "mp4".
  const bool plain = !extension.empty() && extension.size() <= 5 &&
                     std::all_of(extension.begin(), extension.end(),
                                 [](unsigned char c) { return std::isdigit(c) || std::islower(c); });
  if (plain) return extension;
  switch (content.bodyType) {
    case MessageBodyType::image: return "jpg";
    case MessageBodyType::voice: return "wav";
    case MessageBodyType::video: return "mp4";
    default: return "bin";
  }
}

MessagingResult<> outcomeOf(const RelayReply& reply) {
  if (reply.ok()) return {};
  return kit::failure(reply.error());
}

}  // namespace

RelayTransport::RelayTransport(Options options)
    : options_(std::move(options)),
      api_(options_.relayUrl, options_.timing),
      sends_(std::make_shared<RelaySendQueue>()) {}

RelayTransport::~RelayTransport() {
  // Only stops the session; no logout request goes to the relay from here.
  if (const auto connection = this->connection()) connection->stop();
}

MessagingResult<> RelayTransport::login(const std::string& appKey, const std::string& userName,
                                        const std::string& password, std::weak_ptr<MessagingInbox> inbox) {
  // The name also names the file of the device's place in the mailbox.
  if (!isValidMessagingName(userName)) return kit::failure(MessagingError::make(MessagingErrorCode::invalidUserName));
  // KIT_TRY returns the relay's failure from login at once.
  const kit::Value reply = KIT_TRY(perform(api_.login(appKey, userName, password)));
  std::string token = reply.value("token", std::string());
  if (token.empty()) return kit::failure(transportUnavailable());

  auto connection = std::make_shared<RelayConnection>(
      api_, RelayConnection::Account{appKey, userName, password}, std::move(token),
      RelayCursor(options_.stateFolder / (userName + ".relay")), attachmentFolderOf(userName), std::move(inbox),
      RelayConnection::Backoff{options_.firstRetrySeconds, options_.longestRetrySeconds});
  std::shared_ptr<RelayConnection> previous;
  {
    std::lock_guard lock(mutex_);
    // Swapped under the lock, so other threads see the new session at once.
    previous = std::exchange(connection_, connection);
  }
  // Logging in again replaces the session; the old one ends at the relay too.
  if (previous) abandon(previous);
  // The first poll must run on the main loop; if this is already the main thread, it runs inline.
  onMain([connection] { connection->start(); });
  return {};
}

MessagingResult<> RelayTransport::logout(bool /*unbindPushToken*/) {
  // Taken out first, so a concurrent call already finds no session.
  const auto connection = takeConnection();
  if (!connection) return kit::failure(notLoggedIn());
  // Read before stop(), which clears the token.
  const std::string token = connection->token();
  connection->stop();
  // The relay's answer is reported, but the local session has ended either way.
  return outcomeOf(perform(api_.logout(token)));
}

void RelayTransport::endSession() {
  if (const auto connection = takeConnection()) abandon(connection);
}

// The relay has no push channel: there is nothing to bind a device token to.
MessagingResult<> RelayTransport::bindPushToken(const std::string&, const kit::Data&) {
  // Succeeds whenever a session exists, and changes nothing.
  if (!connection()) return kit::failure(notLoggedIn());
  return {};
}

// Without a push channel the relay delivers by the poll alone, in the background as well.
void RelayTransport::setInBackground(bool) {}

void RelayTransport::send(const Message& message, std::function<void(MessagingResult<>)> done) {
  const auto connection = this->connection();
  // Fails at once on the calling thread, and nothing is queued.
  if (!connection) return done(kit::failure(notLoggedIn()));
  std::vector<RelaySendQueue::MakeStep> steps;
  const std::weak_ptr<RelayConnection> session = connection;
  if (needsUpload(message.content)) {
    auto bytes = kit::readFile(message.content.localPath);
    // The file is read now on the calling thread; a missing or empty file fails as invalidMessage
    // before anything is queued.
    if (!bytes || bytes->empty()) return done(kit::failure(MessagingError::make(MessagingErrorCode::invalidMessage)));
    steps.push_back([api = api_, session, to = message.to, chatType = message.chatType,
                     extension = extensionOf(message.content),
                     bytes = std::move(*bytes)](const kit::Value&) -> std::optional<kit::UrlRequest> {
      // The token is looked up when the step's turn comes, not when it was queued.
      const auto token = liveToken(session);
      if (!token) return std::nullopt;
      return api.uploadAttachment(*token, to, chatType, extension, bytes);
    });
  }
  steps.push_back([api = api_, session, message](const kit::Value& uploaded) -> std::optional<kit::UrlRequest> {
    const auto token = liveToken(session);
    if (!token) return std::nullopt;
    Message sent = message;
    // With no upload step before it, `uploaded` is null and the message keeps its own remote
    // address.
    if (const auto address = uploaded.is_object() ? uploaded.value("url", std::string()) : std::string();
        !address.empty()) {
      // As the relay handed it out: it accepts file bodies only at its own addresses, and each
      // receiver resolves the address against the relay it knows.
      sent.content.remoteUrl = address;
    }
    return api.send(*token, sent);
  });
  // The queue is touched only on the main loop.
  onMain([sends = sends_, steps = std::move(steps), done = std::move(done)]() mutable {
    sends->push(std::move(steps), std::move(done));
  });
}

void RelayTransport::sendReadAck(const std::string& to, const std::string& messageId,
                                 std::function<void(MessagingResult<>)> done) {
  const auto connection = this->connection();
  if (!connection) return done(kit::failure(notLoggedIn()));
  auto makeRequest = [api = api_, session = std::weak_ptr(connection), to,
                      messageId]() -> std::optional<kit::UrlRequest> {
    const auto token = liveToken(session);
    if (!token) return std::nullopt;
    return api.readAck(*token, to, messageId);
  };
  onMain([sends = sends_, makeRequest = std::move(makeRequest), done = std::move(done)]() mutable {
    sends->push(std::move(makeRequest), std::move(done));
  });
}

kit::Result<std::vector<Group>, MessagingError> RelayTransport::fetchGroups() {
  const auto token = this->token();
  if (!token) return kit::failure(notLoggedIn());
  const kit::Value reply = KIT_TRY(perform(api_.groups(*token)));
  const kit::Value list = reply.value("groups", kit::Value());
  // A list that is missing fails the whole call, but a malformed group inside it is skipped on its
  // own.
  if (!list.is_array()) return kit::failure(transportUnavailable());
  std::vector<Group> groups;
  for (const auto& json : list) {
    if (auto group = groupFromRelayJson(json)) groups.push_back(std::move(*group));
  }
  return groups;
}

kit::Result<PushOptions, MessagingError> RelayTransport::fetchPushOptions() {
  const auto token = this->token();
  if (!token) return kit::failure(notLoggedIn());
  // Reading the options fails as serviceUnavailable when the status is missing or unknown.
  const auto options = pushOptionsFromRelayJson(KIT_TRY(perform(api_.pushOptions(*token))));
  if (!options) return kit::failure(transportUnavailable());
  return *options;
}

MessagingResult<> RelayTransport::updatePushOptions(const PushOptions& options) {
  const auto token = this->token();
  if (!token) return kit::failure(notLoggedIn());
  return outcomeOf(perform(api_.updatePushOptions(*token, options)));
}

void RelayTransport::authorizeFileRequest(kit::UrlRequest& request) const {
  // With no live session, the request is left unchanged.
  if (const auto token = this->token()) api_.authorizeAttachmentFetch(request, *token);
}

std::filesystem::path RelayTransport::attachmentFolderOf(const std::string& userName) const {
  // For example, with stateFolder /s and no attachmentFolder, user "ana" gets /s/attachments/ana.
  const auto& folder =
      options_.attachmentFolder.empty() ? options_.stateFolder / "attachments" : options_.attachmentFolder;
  return folder / userName;
}

std::shared_ptr<RelayConnection> RelayTransport::takeConnection() {
  std::lock_guard lock(mutex_);
  return std::exchange(connection_, nullptr);
}

std::shared_ptr<RelayConnection> RelayTransport::connection() const {
  std::lock_guard lock(mutex_);
  return connection_;
}

std::optional<std::string> RelayTransport::token() const {
  const auto connection = this->connection();
  if (!connection || connection->isStopped()) return std::nullopt;
  return connection->token();
}

// Blocks, so it must be called off the main thread, as RelayExchange::perform requires.
RelayReply RelayTransport::perform(kit::UrlRequest request) const { return RelayExchange::perform(std::move(request)); }

void RelayTransport::abandon(const std::shared_ptr<RelayConnection>& connection) const {
  // Read before stop() clears it.
  const std::string token = connection->token();
  connection->stop();
  // The logout is detached and its answer ignored; the old session ends locally either way.
  onMain([request = api_.logout(token)] { kit::UrlConnection::send(request, [](const kit::UrlResult&) {}).detach(); });
}

void RelayTransport::onMain(std::function<void()> task) const {
  // On the main thread the task runs before this returns, so a send from there is queued at once.
  if (kit::RunLoop::isMainThread()) return task();
  kit::RunLoop::main().post(std::move(task));
}

}  // namespace services
