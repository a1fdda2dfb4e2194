#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LoopbackServer.h"

namespace test_support {

// One API call as the school fake received it.
struct SchoolRequest {
  std::string path;                         // the API path: "/notice/lists", or "/EaseMob/..." for full URLs
  std::string urlPath;                      // the HTTP path as sent: "/Mobilev4/notice/lists"
  std::string query;                        // the URL's query string, empty when none
  std::map<std::string, std::string> form;  // the decoded form fields of the body
  std::string contentType;
  std::string userAgent;
  std::string body;  // the raw body
};

// What the fake answers on a path.
struct ScriptedReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool stall = false;  // hold the request unanswered until the fake goes away
  bool hold = false;   // answer only once the test calls releaseHeld, as a slow server would

  static ScriptedReply json(const nlohmann::json& body, int status = 200);
  static ScriptedReply text(std::string body, int status = 200);
  static ScriptedReply stalled();
  static ScriptedReply held(const nlohmann::json& body);
};

// A loopback stand-in for the school API for tests. It routes by API path, answers the replies
// scripted for each path in order (the last one repeats), records every request, and checks
// each request's "sign": the five self-signed paths by their fixed formats over the account
// salt, every other request by the ordinary signing of its form (a URL's query is not signed)
// over the request salt with the token and the device id it knows (learnt from "/Login/login":
// its "deviceNo" and the scripted reply's data.token, or set with setSession). A wrong sign fails
// the running test.
class SchoolFake {
 public:
  struct Salts {
    std::string request = "test-request-salt:&=?%+ 0123456789-abcdefghijklmnopqrstuv";
    std::string account = "test-account-salt;&=?%+ 0123456789-abcdefghijklmnopq";
    std::string password = "test-pw-salt";
  };

  SchoolFake();
  explicit SchoolFake(Salts salts);
  ~SchoolFake();
  SchoolFake(const SchoolFake&) = delete;
  SchoolFake& operator=(const SchoolFake&) = delete;

  // "http://127.0.0.1:<port>", without a trailing "/".
  std::string baseUrl() const;
  // A settings document naming the fake as the API and image host, with its salts.
  nlohmann::json settingsDocument() const;
  const Salts& salts() const { return salts_; }

  // Replies for an API path ("/notice/lists", "/Login/login", "/EaseMob/Index/getEaseMobInfoById").
  // Unscripted paths answer HTTP 404 with {"state": 404, "msg": "not scripted"}.
  void script(const std::string& path, ScriptedReply reply);
  void script(const std::string& path, const nlohmann::json& body) { script(path, ScriptedReply::json(body)); }

  // Answers the requests held so far and those to come with their held replies.
  void releaseHeld();

  // The token and device id ordinary requests are signed with (the empty token: logged out).
  void setSession(std::string token, std::string deviceId);
  // Whether signs are checked (on by default; off for tests that send wrong ones on purpose).
  void setChecksSigns(bool checks);

  std::vector<SchoolRequest> requests() const;
  std::vector<SchoolRequest> requests(const std::string& path) const;
  // How many requests carried a wrong sign.
  int signFailures() const;

 private:
  void handle(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);
  void checkSign(const SchoolRequest& request);
  ScriptedReply takeReplyAndRecord(const SchoolRequest& request);
  void learnSession(const SchoolRequest& request, const ScriptedReply& reply);

  Salts salts_;
  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool closing_ = false;
  bool heldReleased_ = false;
  std::map<std::string, std::deque<ScriptedReply>> scripts_;
  std::vector<SchoolRequest> requests_;
  std::optional<std::string> token_;
  std::optional<std::string> deviceId_;
  bool checksSigns_ = true;
  int signFailures_ = 0;
};

}  // namespace test_support
