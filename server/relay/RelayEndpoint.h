#pragma once

#include <cstdint>
#include <string>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"
#include "server/routing/LoggedRoute.h"

namespace school {

class HttpRouter;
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
//        → {"messages": [{"sequence", "message"}, ...], "latest"}, held while there is nothing newer;
//        the connection ends with the answer
//   GET  <prefix>/groups         → {"groups": [{"group_id", "subject", "owner", "members"}, ...]}
//   GET  <prefix>/push_options   → {"no_disturb_status"}
//   PUT  <prefix>/push_options   {"no_disturb_status": 0 or 2} → {}
//
// A refusal answers the HTTP status of its reason with {"code", "error"} (RelayError's numbers).
// A held poll waits without holding a thread: the relay answers it when there is news.
class RelayEndpoint {
 public:
  RelayEndpoint(Relay& relay, const RequestLog& log);

  void install(HttpRouter& http);

 private:
  using Handler = HttpResponse (RelayEndpoint::*)(const HttpRequest&);

  // The route of a handler, its body refused over `limitBytes`.
  HttpServer::Handler route(Handler handler, std::uint64_t limitBytes);

  HttpResponse login(const HttpRequest& request);
  HttpResponse logout(const HttpRequest& request);
  HttpResponse send(const HttpRequest& request);
  HttpResponse readAck(const HttpRequest& request);
  HttpResponse storeAttachment(const HttpRequest& request);
  HttpResponse attachment(const HttpRequest& request);
  void poll(const HttpRequest& request, const HttpReply& reply);
  HttpResponse groups(const HttpRequest& request);
  HttpResponse pushOptions(const HttpRequest& request);
  HttpResponse updatePushOptions(const HttpRequest& request);

  Relay& relay_;
  const RequestLog& log_;
};

}  // namespace school
