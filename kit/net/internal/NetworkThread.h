#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/net/internal/CurlHandles.h"
#include "kit/net/internal/CurlTransfer.h"

namespace kit {

// The process's one network thread: drives every transfer through a single libcurl multi handle.
// Made on first use; at exit it stops, drops the transfers still running and is joined.
class NetworkThread {
 public:
  static NetworkThread& shared();

  ~NetworkThread();
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  // Any thread. Answers the id by which `cancel` names the transfer.
  std::uint64_t add(std::unique_ptr<CurlTransfer> transfer);
  // Any thread. Drops the transfer unless it has already ended; it reports nothing more.
  void cancel(std::uint64_t id);

 private:
  struct Entry {
    std::uint64_t id;
    std::unique_ptr<CurlTransfer> transfer;
  };

  NetworkThread();
  void run();
  bool takeRequests();  // false once stopping
  void endCompletedTransfers();
  void remove(std::vector<Entry>::iterator entry);

  CurlGlobal global_;  // first in, last out: every handle lives within it
  CurlMulti multi_;

  std::mutex mutex_;
  std::vector<Entry> toAdd_;
  std::vector<std::uint64_t> toCancel_;
  std::uint64_t nextId_ = 1;
  bool stopping_ = false;

  std::vector<Entry> running_;  // network thread only
  std::thread thread_;
};

}  // namespace kit
