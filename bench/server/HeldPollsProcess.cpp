#include "bench/server/HeldPollsProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "bench/server/HeldPolls.h"

namespace bench {
namespace {

bool writeCount(int fd, int count) { return ::write(fd, &count, sizeof count) == sizeof count; }

int readCount(int fd) {
  int count = -1;
  return ::read(fd, &count, sizeof count) == sizeof count ? count : -1;
}

// The child's whole life: open the polls, say how many, then answer each ask until the parent
// closes its end. Leaves with _exit: the parent's threads and objects are not the child's to end.
[[noreturn]] void holdPolls(int asks, int answers, int port, const std::string& target, const std::string& token,
                            int count, const std::vector<std::string>& sourceAddresses,
                            const std::string& answeredTarget) {
  const HeldPolls polls(port, target, token, count, sourceAddresses, answeredTarget);
  bool talking = writeCount(answers, polls.opened());
  char ask = 0;
  while (talking && ::read(asks, &ask, 1) == 1) talking = writeCount(answers, polls.answered());
  ::_exit(0);
}

}  // namespace

HeldPollsProcess::HeldPollsProcess(int port, const std::string& target, const std::string& token, int count,
                                   const std::vector<std::string>& sourceAddresses, const std::string& answeredTarget) {
  int asks[2] = {-1, -1};
  int answers[2] = {-1, -1};
  if (::pipe2(asks, O_CLOEXEC) != 0) return;
  if (::pipe2(answers, O_CLOEXEC) != 0) {
    ::close(asks[0]);
    ::close(asks[1]);
    return;
  }
  child_ = ::fork();
  if (child_ == 0) {
    ::close(asks[1]);
    ::close(answers[0]);
    holdPolls(asks[0], answers[1], port, target, token, count, sourceAddresses, answeredTarget);
  }
  ::close(asks[0]);
  ::close(answers[1]);
  asks_ = school::Descriptor(asks[1]);
  answers_ = school::Descriptor(answers[0]);
  if (child_ > 0) opened_ = std::max(0, readCount(answers_.get()));
}

HeldPollsProcess::~HeldPollsProcess() {
  asks_ = school::Descriptor();  // the child sees the end and leaves, closing its polls
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
}

int HeldPollsProcess::answered() const {
  const char ask = 'a';
  if (child_ <= 0 || ::write(asks_.get(), &ask, 1) != 1) return -1;
  return readCount(answers_.get());
}

}  // namespace bench
