#pragma once

#include <string>

#include "core/http/TrellHTTPMethod.h"
#include "kit/foundation/Data.h"
#include "kit/foundation/Value.h"

// What a request's parameters become on the wire: a query for methods without a body, else a
// form, a JSON or a multipart body. Parameters of the wrong shape are a caller's programming
// error and throw std::invalid_argument with the layer's messages.
struct TrellHTTPBody {
  std::string query;        // to append to the URL after "?"; empty for none
  kit::Data bytes;          // the body; empty for none
  std::string contentType;  // the "Content-Type" header; empty for none

  static constexpr const char* kBoundary = "TrellHTTPRequestBoundary";

  // `now` (seconds since 1970) names the files of a multipart body.
  static TrellHTTPBody make(TrellHTTPMethod method, const kit::Value& parameters, bool sendParametersAsJSON,
                            double now);
  // key=value pairs joined with "&"; text values escaped, numbers as decimal text, keys as they are.
  static std::string parameterStringForDictionary(const kit::Value& dictionary, TrellHTTPMethod method);
  static kit::Data multipartBody(const kit::Value& dictionary, double now);
};
