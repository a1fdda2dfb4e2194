#pragma once

#include <string>
#include <vector>

#include "server/http/Descriptor.h"

namespace bench {

// Long polls held open against the service, each on a connection of its own, from one thread:
// sent once, then only watched for an answer.
class HeldPolls {
 public:
  // Opens up to `count` connections to 127.0.0.1:`port`, dealt in turn to the loopback source
  // addresses given (clients apart, as phones would be), and sends "GET `target`" on each. Stops
  // at the first connection that cannot be made within a second. With an `answeredTarget`, each
  // client first asks for that and reads its answer, then sends the poll as a client that keeps
  // its connections would: on the same connection, or on a new one when the answer closed it.
  HeldPolls(int port, const std::string& target, const std::string& token, int count,
            const std::vector<std::string>& sourceAddresses = {"127.0.0.1"}, const std::string& answeredTarget = "");

  int opened() const { return static_cast<int>(connections_.size()); }
  // How many have been answered (or closed) by now.
  int answered() const;

 private:
  std::vector<school::Descriptor> connections_;
};

}  // namespace bench
