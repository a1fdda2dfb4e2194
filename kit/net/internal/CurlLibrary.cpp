#include "kit/net/internal/CurlLibrary.h"

#include <dlfcn.h>

#include <cassert>
#include <string>

#include "kit/net/UrlError.h"

namespace kit {
namespace {

// libcurl has kept this ABI, and this file name, since version 7.16; the functions it lacks
// before 7.68 fail to bind below.
constexpr const char* kSoname = "libcurl.so.4";

Error loadError(const std::string& what) {
  const char* reason = dlerror();
  return Error{kUrlErrorDomain,
               UrlErrorUnknown,
               "libcurl cannot be used: " + what + (reason ? std::string(" (") + reason + ")" : ""),
               {}};
}

Result<const CurlLibrary*> bind(CurlLibrary& library) {
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return failure(loadError(kSoname));
#define KIT_NET_CURL_BIND(function)                                                                  \
  library.function = reinterpret_cast<decltype(library.function)>(dlsym(handle, "curl_" #function)); \
  if (!library.function) return failure(loadError("curl_" #function));
  KIT_NET_CURL_FUNCTIONS(KIT_NET_CURL_BIND)
#undef KIT_NET_CURL_BIND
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
