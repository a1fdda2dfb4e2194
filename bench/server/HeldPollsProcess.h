#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "server/http/Descriptor.h"

namespace bench {

// HeldPolls in a child process of their own, so that their sockets count against its open-file
// limit and not the service's: the service's ends alone then fit ten thousand polls in one
// process's limit. The child holds the polls until this object goes.
class HeldPollsProcess {
 public:
  HeldPollsProcess(int port, const std::string& target, const std::string& token, int count,
                   const std::vector<std::string>& sourceAddresses, const std::string& answeredTarget = "");
  ~HeldPollsProcess();
  HeldPollsProcess(const HeldPollsProcess&) = delete;
  HeldPollsProcess& operator=(const HeldPollsProcess&) = delete;

  int opened() const { return opened_; }
  // How many have been answered (or closed) by now; -1 when the child is gone.
  int answered() const;

 private:
  pid_t child_ = -1;
  school::Descriptor asks_;     // one byte asks the child for its answered count; closing it ends the child
  school::Descriptor answers_;  // the child's counts, one int each
  int opened_ = 0;
};

}  // namespace bench
