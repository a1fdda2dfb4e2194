#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace school {

// A worker's answer as it streams through the gate: finds where it ends, so that both the
// client's and the worker's connections can carry the next request, and rewrites its connection
// header for the client.
class WorkerAnswer {
 public:
  // `headRequest`: the answer has no body whatever its head says. `clientKeepsAlive`: the
  // client's request allows another on its connection. `workerMayKeepAlive`: the request as the
  // worker got it allows another on the worker's connection.
  WorkerAnswer(bool headRequest, bool clientKeepsAlive, bool workerMayKeepAlive);

  // Takes the next bytes from the worker and appends what the client is to get. Answers false
  // when they are not an HTTP answer the gate can relay.
  bool take(std::string_view bytes, std::string& toClient);

  // Whether any of it has been passed on to the client.
  bool relayedAny() const { return relayedAny_; }
  // The whole answer has come.
  bool complete() const { return state_ == State::done; }
  // Whether the client's connection stays open after it (its end is known without a close).
  bool keepsClient() const { return keepsClient_; }
  // Whether the worker's connection may carry another request once the answer is complete.
  bool keepsWorker() const { return keepsWorker_ && !overrun_; }

 private:
  enum class State { head, fixedBody, chunkSize, chunkData, chunkDataEnd, trailers, untilClose, done };

  bool takeHead(std::string& toClient);
  bool takeBody(std::string_view& bytes, std::string& toClient);
  // A line of the chunked framing, once whole; nothing while it is still arriving.
  bool takeLine(std::string_view& bytes, std::string& toClient, std::string& line);

  bool headRequest_;
  bool clientKeepsAlive_;
  bool workerMayKeepAlive_;
  State state_ = State::head;
  std::string head_;
  std::string line_;
  std::uint64_t remaining_ = 0;
  bool keepsClient_ = false;
  bool keepsWorker_ = false;
  bool overrun_ = false;
  bool relayedAny_ = false;
};

}  // namespace school
