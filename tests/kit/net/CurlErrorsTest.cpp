/*
 * Checks urlErrorCodeForCurl, which maps a libcurl code plus the OS errno to a UrlErrorCode. The
 * errno can decide the result: a connect failure maps differently for a refused connection than
 * for an unreachable network. Codes without a specific mapping fall to UrlErrorUnknown.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "kit/net/internal/CurlErrors.h"

namespace kit {
namespace {

TEST(CurlErrorsTest, MapsTransferFailuresToUrlErrors) {
  struct Case {
    CURLcode code;
    long osErrno;
    UrlErrorCode expected;
  };
  const Case cases[] = {
      {CURLE_COULDNT_CONNECT, ECONNREFUSED, UrlErrorCannotConnectToHost},
      {CURLE_COULDNT_CONNECT, ENETUNREACH, UrlErrorNotConnectedToInternet},
      {CURLE_COULDNT_RESOLVE_HOST, 0, UrlErrorCannotFindHost},
      {CURLE_OPERATION_TIMEDOUT, 0, UrlErrorTimedOut},
      {CURLE_RECV_ERROR, ECONNRESET, UrlErrorNetworkConnectionLost},
      {CURLE_PEER_FAILED_VERIFICATION, 0, UrlErrorServerCertificateUntrusted},
      {CURLE_OUT_OF_MEMORY, 0, UrlErrorUnknown},
  };
  for (const Case& c : cases) {
    // libcurl's own text for the code labels a failing case.
    EXPECT_EQ(urlErrorCodeForCurl(c.code, c.osErrno), c.expected) << curl_easy_strerror(c.code);
  }
}

}  // namespace
}  // namespace kit
