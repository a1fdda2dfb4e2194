#include "kit/net/internal/CurlLibrary.h"

#include <dlfcn.h>

#include <cassert>
#include <string>

#include "kit/net/UrlError.h"

namespace kit {

Error curlUnusable(const std::string& why) {
  return Error{kUrlErrorDomain, UrlErrorUnknown, "libcurl cannot be used: " + why, {}};
}

namespace {

// libcurl has kept this ABI, and this file name, since version 7.16.
constexpr const char* kSoname = "libcurl.so.4";

Error loadError(const std::string& what) {
  const char* reason = dlerror();
  return curlUnusable(what + (reason ? std::string(" (") + reason + ")" : ""));
}

Result<const CurlLibrary*> bind(CurlLibrary& library) {
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return failure(loadError(kSoname));
#define KIT_NET_CURL_BIND(function)                                                                  \
  library.function = reinterpret_cast<decltype(library.function)>(dlsym(handle, "curl_" #function)); \
  if (!library.function) return failure(loadError("curl_" #function));
  KIT_NET_CURL_FUNCTIONS(KIT_NET_CURL_BIND)
#undef KIT_NET_CURL_BIND
  // An older library ignores options it does not know, among them the one that keeps redirects
  // to http and https: it must be at least the version the headers describe.
  const curl_version_info_data* info = library.version_info(CURLVERSION_NOW);
  if (!info || info->version_num < LIBCURL_VERSION_NUM) {
    return failure(curlUnusable(std::string("version ") + (info ? info->version : "unknown") + " is older than " +
                                LIBCURL_VERSION));
  }
  return &library;
}

}  // namespace

// The handle is never closed: libcurl's TLS library keeps process-wide state. Nor is the answer
// destroyed: the network thread, made before it, still uses libcurl while statics are destroyed.
const Result<const CurlLibrary*>& CurlLibrary::load() {
  static CurlLibrary library;
  static const auto* loaded = new Result<const CurlLibrary*>(bind(library));
  return *loaded;
}

const CurlLibrary& curl() {
  const auto& loaded = CurlLibrary::load();
  assert(loaded.ok() && "libcurl used before it loaded");
  return *loaded.value();
}

}  // namespace kit
