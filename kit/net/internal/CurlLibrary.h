#pragma once

#include <curl/curl.h>

#include <string>

#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"

namespace kit {

// The libcurl functions kit/net calls, named without their "curl_" prefix: libcurl's headers
// define some of the full names as macros, which would swallow a call through a member.
#define KIT_NET_CURL_FUNCTIONS(X) \
  X(easy_cleanup)                 \
  X(easy_getinfo)                 \
  X(easy_init)                    \
  X(easy_setopt)                  \
  X(global_cleanup)               \
  X(global_init)                  \
  X(multi_add_handle)             \
  X(multi_cleanup)                \
  X(multi_info_read)              \
  X(multi_init)                   \
  X(multi_perform)                \
  X(multi_poll)                   \
  X(multi_remove_handle)          \
  X(multi_setopt)                 \
  X(multi_wakeup)                 \
  X(slist_append)                 \
  X(slist_free_all)               \
  X(version_info)

// libcurl, opened by the network thread when the first request is made rather than linked: it
// and the TLS, Kerberos, LDAP and IDN libraries it brings would otherwise be loaded and relocated
// before every launch's first frame. The library stays open for the process.
class CurlLibrary {
 public:
  // Opens the library and binds the functions on the first call, from any thread; later calls
  // answer as the first did.
  static const Result<const CurlLibrary*>& load();

#define KIT_NET_CURL_POINTER(function) decltype(&::curl_##function) function = nullptr;
  KIT_NET_CURL_FUNCTIONS(KIT_NET_CURL_POINTER)
#undef KIT_NET_CURL_POINTER

 private:
  CurlLibrary() = default;
};

// Why libcurl, opened or not, cannot serve requests.
Error curlUnusable(const std::string& why);

// The functions once `CurlLibrary::load()` has succeeded, which the network thread asks before
// it makes any handle.
const CurlLibrary& curl();

}  // namespace kit
