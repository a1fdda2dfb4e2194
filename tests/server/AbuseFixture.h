#pragma once

#include <chrono>
#include <future>
#include <string>

#include "tests/server/RawConnection.h"
#include "tests/server/ServiceFixture.h"

using SteadyClock = std::chrono::steady_clock;

// Abuse cases against the real service over loopback. After every case the service must still
// answer "/Version" and a signed login, and what was stored before the case must be as it was:
// TearDown checks it once for all of them.
class AbuseTest : public ServiceFixture {
 protected:
  static constexpr const char* kParent = "13800000001";
  static constexpr const char* kTeacher = "13800000002";
  static constexpr const char* kPrincipal = "13800000003";
  // Other loopback addresses stand for other clients; every connection still goes to 127.0.0.1.
  static constexpr const char* kAttacker = "127.0.0.2";

  void SetUp() override;
  void TearDown() override;

  kit::Value version() { return postSelfSigned("/Mobilev4/Version", {{"app_type", "ios"}}); }

  // How long "/Version" takes to answer through a connection of its own.
  SteadyClock::duration versionLatency() {
    httplib::Client fresh("127.0.0.1", port());
    fresh.set_read_timeout(5, 0);
    const auto body = formBody(signer().signSelf({{"app_type", "ios"}}));
    const auto started = SteadyClock::now();
    const auto result = fresh.Post("/Mobilev4/Version", body, "application/x-www-form-urlencoded");
    const auto took = SteadyClock::now() - started;
    EXPECT_TRUE(result && result->status == 200 && result->body.find("\"state\":200") != std::string::npos);
    return took;
  }

  kit::Value requestCode(const std::string& tel) { return postSelfSigned("/Mobilev4/Login/smscode", {{"tel", tel}}); }
  kit::Value reset(const std::string& tel, const std::string& code) {
    return postSelfSigned("/Mobilev4/Login/forgetpwd",
                          {{"tel", tel}, {"password", signer().passwordHash(tel, "abcdef")}, {"code", code}});
  }
  std::string lastCode() {
    const auto messages = smsMessages();
    if (messages.empty()) return "";
    const std::string& sms = messages.back().second;
    const auto start = sms.find_first_of("0123456789");
    return start == std::string::npos ? "" : sms.substr(start, 6);
  }
  std::string loginMsg(const std::string& phone, const std::string& password) {
    return loginReply(phone, password, newDevice()).value("msg", "");
  }

  // A self-signed login sent as raw bytes from another client address.
  std::string loginFrom(const std::string& address, const std::string& phone, const std::string& password,
                        const std::string& device = newDevice()) {
    const std::string body = formBody(signer().signSelf({{"account", phone},
                                                         {"deviceNo", device},
                                                         {"password", signer().passwordHash(phone, password)},
                                                         {"type", "0"},
                                                         {"system_version", "17.2"}}));
    RawConnection connection(address, port());
    connection.send(
        "POST /Mobilev4/Login/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body);
    const std::string answer = connection.readUntilClosed(std::chrono::seconds(5));
    const auto json =
        kit::Value::parse(answer.substr(std::min(answer.find("\r\n\r\n") + 4, answer.size())), nullptr, false);
    return json.is_object() ? json.value("msg", "") : answer;
  }

  std::future<int> pollAsync(const std::string& token) {
    return std::async(std::launch::async, [this, token] {
      httplib::Client poller("127.0.0.1", port());
      poller.set_read_timeout(10, 0);
      const auto result =
          poller.Get(settings().relay->prefix + "/messages?after=999999", {{"Authorization", "Bearer " + token}});
      return result ? result->status : 0;
    });
  }

 private:
  // What the principal and the teacher see of their own and the school's data.
  kit::Value storedView();

  kit::Value earlier_;
};
