/*
 * Turns an ApiAnswer into the state and JSON sent back, and writes that JSON as text. A reply
 * always takes state 200, and a refusal takes its own state.
 */
#include "server/routing/ApiEnvelope.h"

#include "server/http/ServiceRefusal.h"

namespace school {
namespace {

ApiEnvelope envelopeOf(const ApiReply& reply) {
  constexpr int kOk = static_cast<int>(ApiState::ok);
  ApiEnvelope envelope{kOk, envelopeJson(kOk, reply.msg, reply.data)};
  if (reply.total) envelope.json["total"] = *reply.total;
  // Extras never overwrite a field already set, so a reply cannot replace its state, msg, data or
  // total through them.
  for (const auto& [name, value] : reply.extras.items()) {
    if (!envelope.json.contains(name)) envelope.json[name] = value;
  }
  return envelope;
}

ApiEnvelope envelopeOf(const ApiRefusal& refusal) {
  const int state = static_cast<int>(refusal.state);
  return {state, envelopeJson(state, refusal.msg)};
}

}  // namespace

ApiEnvelope ApiEnvelope::of(const ApiAnswer& answer) {
  return answer ? envelopeOf(*answer) : envelopeOf(answer.error());
}

// Passing -1 writes one compact line, and false keeps non-ASCII text as UTF-8 bytes rather than
// escapes.
std::string ApiEnvelope::body() const {
  // Replace broken UTF-8 rather than throw: a stored text must never stop a reply.
  return json.dump(-1, ' ', false, kit::Value::error_handler_t::replace);
}

}  // namespace school
