/*
 * Carries one put to its end on the main run loop. start makes a shared upload and posts its first
 * attempt there; each attempt gets a credential and sends the signed request; attemptEnded chooses
 * between success, another attempt and failure. Every try counts against the configuration's retry
 * limit, and all tries together must end before a deadline fixed when the upload is made. The
 * completion runs through finish.
 */
#include "services/objectstore/ObjectUpload.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/JsonParse.h"
#include "kit/foundation/Value.h"
#include "kit/net/UrlConnection.h"
#include "kit/net/UrlError.h"
#include "services/ObjectStoreError.h"
#include "services/objectstore/CredentialCache.h"

namespace services {
namespace {

// " InternalError (the object could not be stored)" from the service's error body, when it has one.
std::string serviceReason(const kit::Data& body) {
  const kit::Value reply = kit::parseJson(body);
  // A body that is not a JSON object, or is empty, adds nothing, so the message ends right after
  // the status.
  if (!reply.is_object()) return {};
  std::string reason;
  if (const auto code = reply.find("code"); code != reply.end() && code->is_string()) {
    reason += " " + code->get<std::string>();
  }
  if (const auto message = reply.find("message"); message != reply.end() && message->is_string()) {
    reason += " (" + message->get<std::string>() + ")";
  }
  return reason;
}

// tries(1) gives "1 try", tries(3) gives "3 tries".
std::string tries(int count) { return std::to_string(count) + (count == 1 ? " try" : " tries"); }

}  // namespace

void ObjectUpload::start(std::shared_ptr<const ObjectStoreConfiguration> configuration,
                         std::shared_ptr<CredentialCache> credentials, std::shared_ptr<const kit::Clock> clock,
                         ObjectPut put, ObjectStore::Completion completion) {
  auto upload = std::make_shared<ObjectUpload>(Key{}, std::move(configuration), std::move(credentials),
                                               std::move(clock), std::move(put), std::move(completion));
  // Each callback holds a shared_ptr to the upload, which keeps it alive until the last one ends.
  kit::dispatchMain([upload] { upload->attempt(); });
}

ObjectUpload::ObjectUpload(Key, std::shared_ptr<const ObjectStoreConfiguration> configuration,
                           std::shared_ptr<CredentialCache> credentials, std::shared_ptr<const kit::Clock> clock,
                           ObjectPut put, ObjectStore::Completion completion)
    : configuration_(std::move(configuration)),
      credentials_(std::move(credentials)),
      clock_(std::move(clock)),
      put_(std::move(put)),
      url_(put_.url(configuration_->endpoint)),
      completion_(std::move(completion)),
      deadline_(clock_->now() + configuration_->timeoutIntervalForResource) {}

void ObjectUpload::attempt() {
  const double now = clock_->now();
  const double remaining = deadline_ - now;
  // The deadline is checked before each try, so retries stop once the resource time-out has
  // passed, whatever the retry count.
  if (remaining <= 0) {
    kit::Error error = kit::urlError(kit::UrlErrorTimedOut, url_);
    error.description = "The upload did not end within " +
                        std::to_string(std::lround(configuration_->timeoutIntervalForResource)) + " seconds (" +
                        tries(tries_) + "): " + error.description;
    return finish(kit::failure(std::move(error)));
  }
  ++tries_;
  // Without a cache, every try signs with the configuration's fixed key.
  if (!credentials_) return send({configuration_->accessKeyId, configuration_->accessKeySecret});
  credentials_->get([self = shared_from_this()](const kit::Result<ObjectStoreCredential>& credential) {
    if (credential) return self->send(*credential);
    kit::Error failure = objectStoreError(ObjectStoreErrorCode::storageFailed,
                                          "No upload credential could be had: " + credential.error().description);
    failure.failingUrl = self->url_;
    self->finish(kit::failure(std::move(failure)));
  });
}

void ObjectUpload::send(const ObjectStoreCredential& credential) {
  // The id is kept so that a 403 can drop exactly that credential from the cache.
  usedKeyId_ = credential.accessKeyId;
  const double now = clock_->now();
  // Each request gets its own time-out, cut to what is left of the deadline: with 60 seconds per
  // request and 20 left, it gets 20, and 0 once nothing is left.
  const double timeout = std::min(configuration_->timeoutIntervalForRequest, std::max(deadline_ - now, 0.0));
  kit::UrlConnection::send(
      put_.signedRequest(configuration_->endpoint, credential, static_cast<long long>(std::floor(now)), timeout),
      [self = shared_from_this()](const kit::UrlResult& result) { self->attemptEnded(result); })
      .detach();  // the upload has no owner to cancel it; it ends by itself within its deadline
}

void ObjectUpload::attemptEnded(const kit::UrlResult& result) {
  if (!result) {
    if (mayRetry()) return attempt();
    kit::Error failure = result.error();
    failure.description = "The upload failed after " + tries(tries_) + ": " + failure.description;
    return finish(kit::failure(std::move(failure)));
  }
  const int status = result->response.statusCode;
  if (status >= 200 && status <= 299) return finish({});
  // A 5xx past the retry limit falls through to the failure below.
  if (status >= 500 && mayRetry()) return attempt();
  // The credential ran out, or the service no longer knows it (a new login, a restart): once more
  // with a fresh one.
  if (status == 403 && credentials_ && !renewed_) {
    // Only one renewal per upload, so a service refusing every credential ends the upload rather
    // than looping; the renewed try still counts in tries_.
    renewed_ = true;
    credentials_->forget(usedKeyId_);
    return attempt();
  }

  const std::string outcome = status >= 500 ? "The object store failed after " + tries(tries_) + " with "
                                            : std::string("The object store refused the upload with ");
  kit::Error failure = objectStoreError(ObjectStoreErrorCode::storageFailed,
                                        outcome + "HTTP " + std::to_string(status) + serviceReason(result->data) + ".");
  failure.failingUrl = url_;
  finish(kit::failure(std::move(failure)));
}

// tries_ counts the tries made so far: with maxRetryCount 2, the first two failures are tried
// again and the third ends the upload, after 3 tries.
bool ObjectUpload::mayRetry() const { return tries_ <= configuration_->maxRetryCount; }

void ObjectUpload::finish(kit::Result<void> stored) {
  // The completion is moved out, so what it holds is released as soon as it has run.
  const auto completion = std::move(completion_);
  completion(stored);
}

}  // namespace services
