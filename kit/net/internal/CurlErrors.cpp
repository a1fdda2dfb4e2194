/*
 * Maps libcurl result codes onto URL error codes, with several curl failures sharing one code; any
 * code not listed becomes UrlErrorUnknown.
 */
#include "kit/net/internal/CurlErrors.h"

#include <cerrno>

namespace kit {

UrlErrorCode urlErrorCodeForCurl(CURLcode code, long osErrno) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return UrlErrorTimedOut;
    case CURLE_UNSUPPORTED_PROTOCOL: return UrlErrorUnsupportedUrl;
    case CURLE_URL_MALFORMAT: return UrlErrorBadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return UrlErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
      // Only a connect failure consults the OS error. ENETUNREACH or ENETDOWN means there is no
      // route, reported as offline; anything else, such as a refused connection, reads as an
      // unreachable host.
      return (osErrno == ENETUNREACH || osErrno == ENETDOWN) ? UrlErrorNotConnectedToInternet
                                                             : UrlErrorCannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    // Failures after the connection was made, including a body cut short and HTTP/2 stream errors,
    // all read as a lost connection.
    case CURLE_HTTP2_STREAM: return UrlErrorNetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY: return UrlErrorCannotParseResponse;
    case CURLE_TOO_MANY_REDIRECTS: return UrlErrorHttpTooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    // Certificate rejections are kept apart from the other TLS failures below, which report a
    // secure connection that could not be made.
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return UrlErrorServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED: return UrlErrorSecureConnectionFailed;
    case CURLE_BAD_CONTENT_ENCODING: return UrlErrorCannotDecodeContentData;
    case CURLE_FILESIZE_EXCEEDED: return UrlErrorDataLengthExceedsMaximum;
    // A transfer aborted from one of its own callbacks reports as cancelled.
    case CURLE_ABORTED_BY_CALLBACK: return UrlErrorCancelled;
    default: return UrlErrorUnknown;
  }
}

}  // namespace kit
