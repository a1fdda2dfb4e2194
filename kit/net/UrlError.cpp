/*
 * Builds errors in the URL domain from a code. describe gives a fixed text for each enumerator,
 * and urlError combines that text with the domain, the code and the address that failed.
 */
#include "kit/net/UrlError.h"

namespace kit {

namespace {

const char* describe(UrlErrorCode code) {
  switch (code) {
    case UrlErrorCancelled: return "cancelled";
    case UrlErrorBadUrl: return "bad URL";
    case UrlErrorTimedOut: return "The request timed out.";
    case UrlErrorUnsupportedUrl: return "unsupported URL";
    case UrlErrorCannotFindHost: return "A server with the specified hostname could not be found.";
    case UrlErrorCannotConnectToHost: return "Could not connect to the server.";
    case UrlErrorNetworkConnectionLost: return "The network connection was lost.";
    case UrlErrorHttpTooManyRedirects: return "too many HTTP redirects";
    case UrlErrorNotConnectedToInternet: return "The Internet connection appears to be offline.";
    case UrlErrorBadServerResponse: return "bad server response";
    case UrlErrorCannotDecodeContentData: return "cannot decode content data";
    case UrlErrorCannotParseResponse: return "cannot parse response";
    case UrlErrorDataLengthExceedsMaximum: return "resource exceeds maximum size";
    case UrlErrorSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case UrlErrorServerCertificateUntrusted: return "The certificate for this server is invalid.";
    // UrlErrorUnknown, and any int cast to the enum that matches no case, falls through to the
    // generic text.
    case UrlErrorUnknown: break;
  }
  return "unknown error";
}

}  // namespace

Error urlError(UrlErrorCode code, std::string failingUrl) {
  // The code becomes Error::code as its enumerator value, so UrlErrorTimedOut is stored as -1001.
  return Error{kUrlErrorDomain, code, describe(code), std::move(failingUrl)};
}

}  // namespace kit
