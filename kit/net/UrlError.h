#pragma once

#include <string>

#include "kit/foundation/Error.h"

namespace kit {

inline constexpr const char* kUrlErrorDomain = "NSURLErrorDomain";

// The platform's URL error codes, as peers and callers compare them.
enum UrlErrorCode : int {
  UrlErrorUnknown = -1,
  UrlErrorCancelled = -999,
  UrlErrorBadUrl = -1000,
  UrlErrorTimedOut = -1001,
  UrlErrorUnsupportedUrl = -1002,
  UrlErrorCannotFindHost = -1003,
  UrlErrorCannotConnectToHost = -1004,
  UrlErrorNetworkConnectionLost = -1005,
  UrlErrorHttpTooManyRedirects = -1007,
  UrlErrorNotConnectedToInternet = -1009,
  UrlErrorBadServerResponse = -1011,
  UrlErrorCannotDecodeContentData = -1016,
  UrlErrorCannotParseResponse = -1017,
  UrlErrorDataLengthExceedsMaximum = -1103,
  UrlErrorSecureConnectionFailed = -1200,
  UrlErrorServerCertificateUntrusted = -1202,
};

// An error of kUrlErrorDomain with the platform's description for `code`.
Error urlError(UrlErrorCode code, std::string failingUrl = {});

}  // namespace kit
