#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/store/ReadThroughCache.h"
#include "server/store/SchoolRecords.h"

namespace school {

// The live logins that signed requests named lately, by token hash, so that a request need not
// read its login from the store. Bounded: when full it starts afresh. Safe across threads.
//
// A lookup that misses reads the store and keeps what it read only if no login was forgotten
// meanwhile: the ticket taken before the read tells, so a login ended while it was being read is
// never kept as live.
class SessionCache {
 public:
  using Ticket = ReadThroughCache<std::string, Session>::Ticket;

  explicit SessionCache(std::size_t capacity);

  // The kept login of a token hash while it is live at now.
  std::optional<Session> live(const std::string& tokenHash, double now) const;
  // Taken before reading a login from the store, and handed to keep.
  Ticket ticket() const;
  void keep(const Session& session, Ticket ticket, double now);
  // Drops a login whose stored state is changing; call after the change is written.
  void forget(const std::string& tokenHash);

 private:
  ReadThroughCache<std::string, Session> sessions_;
};

}  // namespace school
