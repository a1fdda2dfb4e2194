#include "server/http/ConnectionGate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "server/http/GateClientShares.h"
#include "server/http/GateLoop.h"

namespace school {

ConnectionGate::ConnectionGate(GateLimits limits, std::uint64_t bodyLimitBytes, Backends backends, Handler handler,
                               std::size_t threads)
    : shares_(std::make_unique<GateClientShares>()) {
  const GateLoop::Setup setup{limits, bodyLimitBytes, std::move(handler), shares_.get(), backends.streamedPrefix};
  loops_.push_back(std::make_unique<GateLoop>(setup, backends));
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i)
    loops_.push_back(std::make_unique<GateLoop>(setup, *loops_.front()));
}

ConnectionGate::~ConnectionGate() { stop(); }

std::optional<int> ConnectionGate::start(int port) {
  if (!threads_.empty()) return std::nullopt;
  // The first loop keeps every request for the workers, the relay's held polls among them: new
  // connections go to the others, so that the API is not answered where a thousand polls wait.
  std::vector<GateLoop*> apiLoops;
  for (std::size_t i = 1; i < loops_.size(); ++i) apiLoops.push_back(loops_[i].get());
  const auto bound = loops_.front()->listen(port, std::move(apiLoops));
  if (!bound) return std::nullopt;
  for (const auto& loop : loops_) threads_.emplace_back([&loop = *loop] { loop.run(); });
  return bound;
}

void ConnectionGate::stop() {
  for (const auto& loop : loops_) loop->stop();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
}

}  // namespace school
