#include "kit/net/internal/NetworkThread.h"

#include <algorithm>
#include <new>

#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {

// Only a bound on how long a wake-up can be missed; libcurl's own deadlines shorten the wait.
constexpr int kIdleWaitMilliseconds = 1000;
// As the phone platform: further requests to a host wait for a free connection.
constexpr long kMaxConnectionsPerHost = 6;

}  // namespace

NetworkThread& NetworkThread::shared() {
  // Transfers post to the main run loop until this thread is joined, so that loop must be made
  // first and therefore destroyed last.
  RunLoop::main();
  static NetworkThread thread;
  return thread;
}

NetworkThread::NetworkThread() : multi_(curl_multi_init()) {
  if (!multi_) throw std::bad_alloc();
  curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  thread_ = std::thread([this] { run(); });
}

NetworkThread::~NetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_.get());
  thread_.join();
  for (const Entry& entry : running_) curl_multi_remove_handle(multi_.get(), entry.transfer->handle());
  running_.clear();
}

std::uint64_t NetworkThread::add(std::unique_ptr<CurlTransfer> transfer) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    toAdd_.push_back(Entry{id, std::move(transfer)});
  }
  curl_multi_wakeup(multi_.get());
  return id;
}

void NetworkThread::cancel(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    toCancel_.push_back(id);
  }
  curl_multi_wakeup(multi_.get());
}

void NetworkThread::run() {
  while (takeRequests()) {
    int stillRunning = 0;
    curl_multi_perform(multi_.get(), &stillRunning);
    endCompletedTransfers();
    curl_multi_poll(multi_.get(), nullptr, 0, kIdleWaitMilliseconds, nullptr);
  }
}

bool NetworkThread::takeRequests() {
  std::vector<Entry> added;
  std::vector<std::uint64_t> cancelled;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    added.swap(toAdd_);
    cancelled.swap(toCancel_);
  }
  // Additions first: a cancel is always requested after its transfer was added.
  for (Entry& entry : added) {
    curl_multi_add_handle(multi_.get(), entry.transfer->handle());
    running_.push_back(std::move(entry));
  }
  for (std::uint64_t id : cancelled) {
    auto entry = std::ranges::find(running_, id, &Entry::id);
    if (entry != running_.end()) remove(entry);
  }
  return true;
}

void NetworkThread::endCompletedTransfers() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* handle = message->easy_handle;
    const CURLcode result = message->data.result;
    auto entry = std::ranges::find_if(running_, [&](const Entry& e) { return e.transfer->handle() == handle; });
    if (entry == running_.end()) continue;
    entry->transfer->complete(result);
    remove(entry);
  }
}

void NetworkThread::remove(std::vector<Entry>::iterator entry) {
  curl_multi_remove_handle(multi_.get(), entry->transfer->handle());
  running_.erase(entry);
}

}  // namespace kit
