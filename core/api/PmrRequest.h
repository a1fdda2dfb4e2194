#pragma once

#include <memory>
#include <string>

#include "core/api/PmrApi.h"
#include "core/api/RequestOwner.h"
#include "core/http/TrellHTTPRequest.h"
#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// The only client of the school API. Class operations only.
class PmrRequest {
 public:
  // The reply's body is the parsed dictionary, or {"msg": body text} for a body that is not a JSON
  // object; a failed exchange carries what body and response it had.
  using Block = TrellHTTPRequest::Completion;
  // The label in which isOK shows a refusal's message inside the owning view.
  static constexpr int messageLabelTag = 50;

  // POSTs a path of the API ("/notice/lists") or a full "http:"/"https:" URL. Parameters without
  // a non-empty "sign" are signed here and get the token; with one they go as they are. A full
  // URL's query travels as it stands and is not signed: what a call must have signed goes in the
  // parameters. A screen owner shows the progress HUD meanwhile. A transport or HTTP failure
  // shows a toast; `block` then always runs, on the main thread.
  static void postUrl(const kit::Value& path, const kit::Value& params, RequestOwner target, Block block);
  static void postUrl(const PmrApi::Call& call, RequestOwner target, Block block);
  // The parameters with "sign" and "token" of the ordinary signing.
  static kit::Value requestParam(const kit::Value& params);
  // Whether the reply's "state" is 200. Otherwise shows "msg" in `view` (the message label, tag
  // 50) or as a toast; 405 renews the login silently and 403 ends it.
  static bool isOK(const kit::Value& reply, const std::shared_ptr<kit::View>& view);
  // As above for an exchange: a failed one is never OK, though what its body says (a message, an
  // expired or ended login) is acted on all the same.
  static bool isOK(const TrellHTTPResult& result, const std::shared_ptr<kit::View>& view);
  // Logs in again with the saved credentials: mode 1 at start-up, 0 after an expired token.
  // One runs at a time.
  static void loginAgain(int mode);
  // "<executable>/<version> (<model>; iOS <system version>; Scale/<scale>)"
  static std::string userAgent();

 private:
  PmrRequest() = delete;
};
