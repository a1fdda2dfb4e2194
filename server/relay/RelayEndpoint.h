#pragma once

#include <cstdint>
#include <string>

#include <httplib.h>

namespace school {

class Relay;
class RequestLog;

// The relay over HTTP, under the prefix of its settings ("/im"). Bodies and answers are JSON;
// every request but the login carries "Authorization: Bearer <token>".
//
//   POST <prefix>/login          {"app_key", "username", "password"} → {"token"}
//   POST <prefix>/logout         → {}
//   POST <prefix>/messages       {"message": {"id", "to", "chat_type", "timestamp", "body", "ext"}} → {}
//   POST <prefix>/read_acks      {"to", "message_id"} → {}
//   POST <prefix>/files?to=NAME&chat_type=0|1&ext=EXT   the file's bytes → {"url": "<prefix>/files/<name>"}
//   GET  <prefix>/files/<name>   → the file's bytes, for its uploader and the conversation's members
//   GET  <prefix>/messages?after=N
//        → {"messages": [{"sequence", "message"}, ...], "latest"}, held while there is nothing newer
//   GET  <prefix>/groups         → {"groups": [{"group_id", "subject", "owner", "members"}, ...]}
//   GET  <prefix>/push_options   → {"no_disturb_status"}
//   PUT  <prefix>/push_options   {"no_disturb_status": 0 or 2} → {}
//
// A refusal answers the HTTP status of its reason with {"code", "error"} (RelayError's numbers).
class RelayEndpoint {
 public:
  RelayEndpoint(Relay& relay, const RequestLog& log);

  void install(httplib::Server& server);

 private:
  using Handler = void (RelayEndpoint::*)(const httplib::Request&, httplib::Response&, const std::string& body);

  // Reads the body (when the method has one) and runs the handler, logging the request.
  void serve(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader,
             std::uint64_t limitBytes, Handler handler);

  void login(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void logout(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void send(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void readAck(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void storeAttachment(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void attachment(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void poll(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void groups(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void pushOptions(const httplib::Request& request, httplib::Response& response, const std::string& body);
  void updatePushOptions(const httplib::Request& request, httplib::Response& response, const std::string& body);

  Relay& relay_;
  const RequestLog& log_;
};

}  // namespace school
