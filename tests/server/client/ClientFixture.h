#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/api/PmrRequest.h"
#include "kit/foundation/Value.h"
#include "tests/core/CoreTest.h"
#include "tests/server/client/ClientService.h"

namespace client_test {

// What a request's completion received.
struct Answer {
  bool arrived = false;
  kit::Value reply;
  std::optional<kit::UrlResponse> response;
  std::optional<kit::Error> error;

  // What a finished exchange recorded.
  static Answer of(const TrellHTTPResult& result);

  int state() const;
};

// The "id" of each row of a reply's list, in order.
inline std::vector<std::string> idsOf(const kit::Value& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.value("id", ""));
  return ids;
}

// The application's own client against the school service: the application's settings point at
// the program's ClientService, and requests go through core (PmrRequest, TrellHTTPRequest) on the
// main run loop, so both sides of the signing meet. Each test has its own home folder, keychain
// and so device id.
class ClientTest : public core_test::CoreTest {
 protected:
  static constexpr const char* kParentPhone = "13800000001";
  static constexpr const char* kPassword = "123456";

  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static ClientService& service() { return ClientService::shared(); }
  // Replaces one top-level entry of the application's settings, such as a salt.
  void changeSetting(const std::string& name, const std::string& value);

  // Posts through PmrRequest and runs the main loop until the completion ran.
  Answer post(const kit::Value& path, const kit::Value& params);
  // "/Login/login" as the login screen sends it, with this device's id.
  Answer postLogin(const std::string& phone, const std::string& password);
  // Logs in as the login screen does: the login state and the credentials of the silent re-login.
  kit::Value logIn(const std::string& phone = kParentPhone, const std::string& password = kPassword);
  // "/EaseMob/Index/info", an ordinary request that needs a live login.
  Answer postSessionRequest();

  std::string apiBaseUrl() const;

 private:
  kit::Value settings_;
};

}  // namespace client_test
