#pragma once

#include <functional>
#include <optional>

#include "core/api/PmrRequest.h"
#include "tests/core/CoreTest.h"
#include "tests/support/SchoolFake.h"

namespace core_test {

// What a request's completion received.
struct Reply {
  int calls = 0;
  kit::Value reply;
  std::optional<kit::UrlResponse> response;
  std::optional<kit::Error> error;
};

// A completion that records into `reply`, which it keeps alive.
PmrRequest::Block recorder(const std::shared_ptr<Reply>& reply);

// A CoreTest whose settings point at a school fake, with the device id "DEV-1", logged out.
class SchoolTest : public CoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a token as a login would and tells the fake.
  void logIn(const std::string& token);
  // Posts and runs the loop until the completion ran.
  Reply post(const kit::Value& path, const kit::Value& params, RequestOwner owner = nullptr);

  std::unique_ptr<test_support::SchoolFake> school;
};

}  // namespace core_test
