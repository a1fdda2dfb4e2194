#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"
#include "kit/net/UrlRequest.h"
#include "kit/net/internal/CurlHandles.h"
#include "kit/net/internal/CurlTransfer.h"

namespace kit {

// The process's one network thread: opens libcurl, so that no other thread waits for it to load,
// then drives every transfer through a single multi handle. Made on first use; at exit it stops,
// drops the transfers still running and is joined.
class NetworkThread {
 public:
  // Opens libcurl, or answers why it cannot be used.
  using Opener = std::function<Result<void>()>;

  static NetworkThread& shared();

  // The shared thread opens libcurl itself; another `open` stands in for a library that fails.
  explicit NetworkThread(Opener open);
  ~NetworkThread();
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  // Any thread. The transfer is made on the network thread; when libcurl cannot be used, `sink`
  // gets that error instead. Answers the id by which `cancel` names the transfer.
  std::uint64_t add(UrlRequest request, CurlTransfer::Sink sink);
  // Any thread. Drops the transfer unless it has already ended; it reports nothing more.
  void cancel(std::uint64_t id);

 private:
  struct Request {
    std::uint64_t id;
    UrlRequest request;
    CurlTransfer::Sink sink;
  };
  struct Entry {
    std::uint64_t id;
    std::unique_ptr<CurlTransfer> transfer;
  };

  void run(const Opener& open);
  void drive();
  bool takeRequests();  // false once stopping
  void endCompletedTransfers();
  void remove(std::vector<Entry>::iterator entry);
  // From then on every request fails with `error`, those waiting included.
  void refuseRequests(const Error& error);

  std::mutex mutex_;
  std::vector<Request> toAdd_;
  std::vector<std::uint64_t> toCancel_;
  std::uint64_t nextId_ = 1;
  bool stopping_ = false;
  CURLM* wakeable_ = nullptr;         // the multi handle while the thread waits on it
  std::optional<Error> unavailable_;  // why libcurl cannot be used, once that is known

  CurlMulti multi_;             // network thread only
  std::vector<Entry> running_;  // network thread only
  std::thread thread_;
};

}  // namespace kit
