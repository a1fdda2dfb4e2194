#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "server/http/HttpResponse.h"

struct MHD_Connection;

namespace school {

class HeldAnswers;
class PacedWakeups;

// One request's answer on its way from its handler to the connection. The connection waits,
// suspended, from the moment its handler returns without an answer until one is given.
struct HeldAnswer : std::enable_shared_from_this<HeldAnswer> {
  HeldAnswer(MHD_Connection* connection, HeldAnswers& waiting) : connection_(connection), waiting_(waiting) {}

  // On the server's thread, once the handler has returned: queues the answer given meanwhile, or
  // suspends the connection until one comes. A paced answer waits between its parts on `wakeups`.
  void queueOrWait(PacedWakeups& wakeups);
  // On the server's thread, when the connection is back: queues the answer that resumed it.
  void queueGiven(PacedWakeups& wakeups);
  // From any thread: the first answer resumes a waiting connection; later ones are dropped.
  void give(HttpResponse response);
  // The connection has ended: nothing is queued on it any more.
  void forget();

 private:
  std::mutex mutex_;
  MHD_Connection* connection_;
  HeldAnswers& waiting_;
  // Out of line: a held answer waits for as long as its poll without one.
  std::unique_ptr<HttpResponse> response_;
  bool given_ = false;
  bool suspended_ = false;
  bool waits_ = false;  // it went into the server's waiting answers
};

// The answers a server's connections wait for, so that stopping can answer them all.
class HeldAnswers {
 public:
  // Keeps `held` waiting; once answerAll has been called, answers its response instead.
  std::optional<HttpResponse> add(const std::shared_ptr<HeldAnswer>& held);
  void remove(const HeldAnswer* held);
  // Gives `response` to every waiting connection, and to every one that would wait later.
  void answerAll(const HttpResponse& response);

 private:
  std::mutex mutex_;
  std::optional<HttpResponse> last_;
  // By address, so that a request's end takes its answer out at once however many wait.
  std::unordered_map<const HeldAnswer*, std::shared_ptr<HeldAnswer>> held_;
};

}  // namespace school
