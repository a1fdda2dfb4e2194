/*
 * Checks two address helpers with tables of cases: resolveAddress reads a reference against a base
 * address, and isFetchableAddress accepts only absolute http and https addresses.
 */
#include <gtest/gtest.h>

#include "kit/ui/web/WebAddress.h"

namespace kit::web {
namespace {

// One resolution case: the reference read against the base must give exactly the expected address.
struct Resolution {
  const char* base;
  const char* reference;
  const char* expected;
};

TEST(WebAddress, ReadsReferencesAgainstTheBase) {
  // Dot segments are dropped, and '..' stops at the root, so climbing three levels from /a/ still
  // gives /x.jpg. A scheme-relative reference keeps only the base's scheme, a query-only reference
  // replaces only the query, and an empty base leaves the reference unchanged.
  const Resolution cases[] = {
      {"http://127.0.0.1:8080/notice/view.html", "/p/a.jpg", "http://127.0.0.1:8080/p/a.jpg"},
      {"http://127.0.0.1:8080/notice/view.html", "a.jpg", "http://127.0.0.1:8080/notice/a.jpg"},
      {"http://127.0.0.1:8080/notice/", "img/a.jpg", "http://127.0.0.1:8080/notice/img/a.jpg"},
      {"http://127.0.0.1:8080/notice/view.html", "../a.jpg", "http://127.0.0.1:8080/a.jpg"},
      {"http://127.0.0.1:8080/a/b/view.html", "./../c/./d.jpg", "http://127.0.0.1:8080/a/c/d.jpg"},
      {"http://127.0.0.1:8080/a/view.html", "../../../x.jpg", "http://127.0.0.1:8080/x.jpg"},
      {"http://127.0.0.1:8080/a/b/view.html", "..", "http://127.0.0.1:8080/a/"},
      {"http://127.0.0.1:8080/notice/view.html", "//127.0.0.1:9090/a.jpg", "http://127.0.0.1:9090/a.jpg"},
      {"http://127.0.0.1:8080/notice/view.html", "https://127.0.0.1/b.png", "https://127.0.0.1/b.png"},
      {"http://127.0.0.1:8080/x?y=1", "?y=2", "http://127.0.0.1:8080/x?y=2"},
      {"", "/p/a.jpg", "/p/a.jpg"},
  };
  for (const auto& c : cases) {
    // The streamed base and reference name the failing case.
    EXPECT_EQ(resolveAddress(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
  }
}

TEST(WebAddress, FetchesOnlyHttpAndHttps) {
  // The scheme is matched without regard to case, so HTTPS passes. A relative path, an empty
  // string and http: followed by a single slash are all refused.
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1/a", true},
      {"HTTPS://127.0.0.1/a", true},
      {"ftp://127.0.0.1/a", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/p/a.jpg", false},
      {"", false},
      {"http:/a", false},
  };
  for (const auto& [address, fetchable] : cases) EXPECT_EQ(isFetchableAddress(address), fetchable) << address;
}

}  // namespace
}  // namespace kit::web
