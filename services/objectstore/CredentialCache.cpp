/*
 * Shares one credential among puts: get answers from the held one while it is usable, else queues
 * the answer. Only the first queued answer starts a fetch; fetched keeps its outcome and gives it
 * to every queued answer.
 */
#include "services/objectstore/CredentialCache.h"

#include <utility>

#include "kit/foundation/Clock.h"

namespace services {

CredentialCache::CredentialCache(ObjectStoreCredentialSource source, std::shared_ptr<const kit::Clock> clock)
    : source_(std::move(source)), clock_(std::move(clock)) {}

void CredentialCache::get(Answer answer) {
  // An expiration of 0 never runs out; at expiration 1000 and now 950, 50 seconds left are within
  // the margin, so it is fetched again.
  if (held_ && (held_->expiration == 0 || held_->expiration - clock_->now() > kRenewalMarginSeconds)) {
    return answer(*held_);
  }
  waiting_.push_back(std::move(answer));
  if (waiting_.size() > 1) return;  // a fetch is under way
  source_(
      [self = shared_from_this()](const kit::Result<ObjectStoreCredential>& credential) { self->fetched(credential); });
}

void CredentialCache::forget(const std::string& accessKeyId) {
  if (held_ && held_->accessKeyId == accessKeyId) held_.reset();
}

void CredentialCache::fetched(const kit::Result<ObjectStoreCredential>& credential) {
  // A failed fetch clears the held credential, so the next get fetches again.
  held_ = credential ? std::optional(*credential) : std::nullopt;
  for (auto& answer : std::exchange(waiting_, {})) answer(credential);
}

}  // namespace services
