#pragma once

#include <curl/curl.h>

#include <memory>

#include "kit/net/internal/CurlLibrary.h"

// Owning wrappers for libcurl's handles, so every exit path releases them. Made only once
// libcurl has loaded.
namespace kit {

struct CurlEasyCleanup {
  void operator()(CURL* handle) const { curl().easy_cleanup(handle); }
};
struct CurlMultiCleanup {
  void operator()(CURLM* handle) const { curl().multi_cleanup(handle); }
};
struct CurlListCleanup {
  void operator()(curl_slist* list) const { curl().slist_free_all(list); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyCleanup>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiCleanup>;
using CurlList = std::unique_ptr<curl_slist, CurlListCleanup>;

// libcurl's process-wide set-up, held for as long as any handle may exist.
class CurlGlobal {
 public:
  CurlGlobal() : result_(curl().global_init(CURL_GLOBAL_DEFAULT)) {}
  ~CurlGlobal() {
    if (ok()) curl().global_cleanup();
  }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;

  bool ok() const { return result_ == CURLE_OK; }

 private:
  CURLcode result_;
};

}  // namespace kit
