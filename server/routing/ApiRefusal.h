#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "server/routing/ApiState.h"

namespace school {

// The service's one refusal: why a request gets no data, in the state the application acts on
// and the message it shows. Routes and the helpers they call answer it as the error of a
// kit::Result and pass it up with KIT_TRY; the router puts it in the envelope.
struct ApiRefusal {
  ApiState state = ApiState::badRequest;
  std::string msg;

  ApiRefusal(ApiState state, std::string msg) : state(state), msg(std::move(msg)) {}
  // A store write that failed, in the words most routes answer it with. Explicit, so that only a
  // route whose message this is lets KIT_TRY turn a book's error into it.
  explicit ApiRefusal(const kit::Error& error);

  friend bool operator==(const ApiRefusal&, const ApiRefusal&) = default;
};

// The failure side of a route's answer, spelled at the return: `return refuse(ApiState::badRequest, "…");`.
kit::Failure<ApiRefusal> refuse(ApiState state, std::string msg);
// The signed-in account is gone from the store: the client must log in again.
kit::Failure<ApiRefusal> refuseMissingAccount();
// A write the store did not keep, in the words most routes answer it with.
kit::Failure<ApiRefusal> refuseUnsaved();

}  // namespace school
