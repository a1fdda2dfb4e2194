#pragma once

#include <memory>

#include "server/http/HttpResponse.h"

namespace school {

struct HeldAnswer;

// The way back to one request's client. A handler answers at once or keeps the responder and
// answers later from any thread (a held poll, when there is news): the connection waits without
// holding a thread. Only the first answer counts; one for a client that has gone is dropped.
class HttpResponder {
 public:
  explicit HttpResponder(std::shared_ptr<HeldAnswer> held) : held_(std::move(held)) {}

  void answer(HttpResponse response) const;

 private:
  std::shared_ptr<HeldAnswer> held_;
};

}  // namespace school
