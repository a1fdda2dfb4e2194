#include "kit/net/internal/NetworkThread.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <utility>

#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlError.h"

namespace kit {

namespace {

// Only a bound on how long a wake-up can be missed; libcurl's own deadlines shorten the wait.
constexpr int kIdleWaitMilliseconds = 1000;
// As the phone platform: further requests to a host wait for a free connection.
constexpr long kMaxConnectionsPerHost = 6;

Error failedRequestError(Error error, const UrlRequest& request) {
  error.failingUrl = request.url;
  return error;
}

Result<void> openLibrary() {
  KIT_TRY(CurlLibrary::load());
  return {};
}

}  // namespace

NetworkThread& NetworkThread::shared() {
  // Transfers post to the main run loop until this thread is joined, so that loop must be made
  // first and therefore destroyed last.
  RunLoop::main();
  // libcurl's set-up loads OpenSSL's configuration when nothing has yet. Done on the network
  // thread, OpenSSL keeps the error state it makes then past that thread's end (a leak at exit),
  // so it is loaded here first, on the thread that asks for the network.
  [[maybe_unused]] static const bool tlsConfigured = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr) == 1;
  static NetworkThread thread(openLibrary);
  return thread;
}

NetworkThread::NetworkThread(Opener open) : thread_([this, open = std::move(open)] { run(open); }) {}

NetworkThread::~NetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (wakeable_) curl().multi_wakeup(wakeable_);
  }
  thread_.join();
}

std::uint64_t NetworkThread::add(UrlRequest request, CurlTransfer::Sink sink) {
  std::unique_lock lock(mutex_);
  const std::uint64_t id = nextId_++;
  if (unavailable_) {
    const Error error = failedRequestError(*unavailable_, request);
    lock.unlock();
    sink(TransferEvent{error});
    return id;
  }
  toAdd_.push_back(Request{id, std::move(request), std::move(sink)});
  // Before the multi handle exists the thread has yet to take its first requests.
  if (wakeable_) curl().multi_wakeup(wakeable_);
  return id;
}

void NetworkThread::cancel(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  if (unavailable_) return;  // nothing runs
  toCancel_.push_back(id);
  if (wakeable_) curl().multi_wakeup(wakeable_);
}

void NetworkThread::run(const Opener& open) {
  if (const auto opened = open(); !opened) return refuseRequests(opened.error());
  const CurlGlobal global;
  if (!global.ok()) return refuseRequests(curlUnusable("its set-up failed"));
  multi_.reset(curl().multi_init());
  if (!multi_) return refuseRequests(curlUnusable("no multi handle"));
  curl().multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  {
    std::lock_guard lock(mutex_);
    wakeable_ = multi_.get();
  }
  drive();
  {
    std::lock_guard lock(mutex_);
    wakeable_ = nullptr;
  }
  // Within libcurl's set-up: every handle goes before it does.
  for (const Entry& entry : running_) curl().multi_remove_handle(multi_.get(), entry.transfer->handle());
  running_.clear();
  multi_.reset();
}

void NetworkThread::drive() {
  while (takeRequests()) {
    int stillRunning = 0;
    curl().multi_perform(multi_.get(), &stillRunning);
    endCompletedTransfers();
    curl().multi_poll(multi_.get(), nullptr, 0, kIdleWaitMilliseconds, nullptr);
  }
}

bool NetworkThread::takeRequests() {
  std::vector<Request> added;
  std::vector<std::uint64_t> cancelled;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    added.swap(toAdd_);
    cancelled.swap(toCancel_);
  }
  // Additions first: a cancel is always requested after its transfer was added.
  for (Request& request : added) {
    auto transfer = std::make_unique<CurlTransfer>(std::move(request.request), std::move(request.sink));
    curl().multi_add_handle(multi_.get(), transfer->handle());
    running_.push_back(Entry{request.id, std::move(transfer)});
  }
  for (std::uint64_t id : cancelled) {
    auto entry = std::ranges::find(running_, id, &Entry::id);
    if (entry != running_.end()) remove(entry);
  }
  return true;
}

void NetworkThread::endCompletedTransfers() {
  int queued = 0;
  while (CURLMsg* message = curl().multi_info_read(multi_.get(), &queued)) {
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
  curl().multi_remove_handle(multi_.get(), entry->transfer->handle());
  running_.erase(entry);
}

void NetworkThread::refuseRequests(const Error& error) {
  std::vector<Request> waiting;
  {
    std::lock_guard lock(mutex_);
    unavailable_ = error;
    waiting.swap(toAdd_);
  }
  for (Request& request : waiting) request.sink(TransferEvent{failedRequestError(error, request.request)});
}

}  // namespace kit
