/*
 * Carries a handler's answer to a libmicrohttpd connection across threads, whether it is given
 * before or after the handler returns. queueOrWait either queues the answer at once or suspends
 * the connection and registers it in HeldAnswers. give stores the answer and resumes the
 * connection, and queueGiven then queues it. HeldAnswers lets stopping answer every suspended
 * connection, and every later one, with the same response.
 */
#include "server/http/HeldAnswer.h"

#include <microhttpd.h>

#include <utility>
#include <vector>

#include "server/http/HttpResponder.h"
#include "server/http/LibraryResponse.h"

namespace school {

void HeldAnswer::queueOrWait(PacedWakeups& wakeups) {
  const std::lock_guard lock(mutex_);
  if (response_) {
    // The exchange empties response_, so a later queueGiven finds nothing to queue twice.
    queueResponse(connection_, std::move(*std::exchange(response_, nullptr)), wakeups);
    return;
  }
  // A server that has begun to stop answers at once what it would have held.
  if (auto last = waiting_.add(shared_from_this())) {
    // Marking it given makes any later give a no-op.
    given_ = true;
    queueResponse(connection_, std::move(*last), wakeups);
    return;
  }
  waits_ = true;
  suspended_ = true;
  // Suspending under the lock means a give racing with it sees suspended_ and resumes the
  // connection afterwards.
  MHD_suspend_connection(connection_);
}

void HeldAnswer::queueGiven(PacedWakeups& wakeups) {
  const std::lock_guard lock(mutex_);
  if (!response_) return;
  queueResponse(connection_, std::move(*std::exchange(response_, nullptr)), wakeups);
}

void HeldAnswer::give(HttpResponse response) {
  bool resumed = false;
  {
    const std::lock_guard lock(mutex_);
    // The first answer wins, and after forget the connection is null, so answers are dropped.
    if (given_ || !connection_) return;
    given_ = true;
    response_ = std::make_unique<HttpResponse>(std::move(response));
    if (suspended_) {
      suspended_ = false;
      resumed = true;
      MHD_resume_connection(connection_);
    }
  }
  // Taken only after this answer's own lock is released.
  if (resumed) waiting_.remove(this);
}

void HeldAnswer::forget() {
  bool waited = false;
  {
    const std::lock_guard lock(mutex_);
    connection_ = nullptr;
    waited = waits_;
  }
  // An answer given at once never waited: the server's list of waiting answers is left alone.
  if (waited) waiting_.remove(this);
}

void HttpResponder::answer(HttpResponse response) const { held_->give(std::move(response)); }

std::optional<HttpResponse> HeldAnswers::add(const std::shared_ptr<HeldAnswer>& held) {
  const std::lock_guard lock(mutex_);
  // After answerAll, the caller gets the stopping response to queue at once instead of waiting.
  if (last_) return last_;
  held_.emplace(held.get(), held);
  return std::nullopt;
}

void HeldAnswers::remove(const HeldAnswer* held) {
  const std::lock_guard lock(mutex_);
  held_.erase(held);
}

void HeldAnswers::answerAll(const HttpResponse& response) {
  // give calls remove, which locks this same mutex, so the calls happen after it is released. The
  // copied shared pointers keep each answer alive in the meantime.
  std::vector<std::shared_ptr<HeldAnswer>> waiting;
  {
    const std::lock_guard lock(mutex_);
    last_ = response;
    waiting.reserve(held_.size());
    for (const auto& [address, held] : held_) waiting.push_back(held);
  }
  for (const auto& held : waiting) held->give(response);
}

}  // namespace school
