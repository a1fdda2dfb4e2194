/*
 * Gives each waiting poll a ticket from one increasing counter and keeps, per session, only the
 * newest perSession tickets. Older tickets move to a superseded set, where the poll can find them,
 * and leave() clears a ticket when its Slot is destroyed.
 */
#include "server/relay/RelayPollSlots.h"

#include <algorithm>

namespace school {

// A limit of 0 becomes 1, so a session always keeps its newest poll.
RelayPollSlots::RelayPollSlots(std::size_t perSession) : perSession_(std::max<std::size_t>(perSession, 1)) {}

RelayPollSlots::Slot::Slot(RelayPollSlots& slots, const std::string& session) : slots_(slots), session_(session) {
  ticket_ = slots_.enter(session_, supersededAnother_);
}

RelayPollSlots::Slot::~Slot() { slots_.leave(session_, ticket_); }

std::uint64_t RelayPollSlots::enter(const std::string& session, bool& supersededAnother) {
  std::lock_guard lock(mutex_);
  const std::uint64_t ticket = nextTicket_++;
  auto& tickets = waiting_[session];
  tickets.push_back(ticket);
  supersededAnother = tickets.size() > perSession_;
  if (tickets.size() > perSession_) {
    // With perSession 2 and tickets {4,7,9}, oldest points at 7: ticket 4 becomes superseded and
    // {7,9} stay.
    const auto oldest = tickets.end() - static_cast<std::ptrdiff_t>(perSession_);
    superseded_.insert(tickets.begin(), oldest);
    tickets.erase(tickets.begin(), oldest);
  }
  return ticket;
}

bool RelayPollSlots::superseded(std::uint64_t ticket) const {
  std::lock_guard lock(mutex_);
  return superseded_.contains(ticket);
}

void RelayPollSlots::leave(const std::string& session, std::uint64_t ticket) {
  std::lock_guard lock(mutex_);
  // A superseded ticket was already taken out of waiting_, so nothing else is left to remove.
  if (superseded_.erase(ticket) > 0) return;
  const auto found = waiting_.find(session);
  if (found == waiting_.end()) return;
  std::erase(found->second, ticket);
  if (found->second.empty()) waiting_.erase(found);
}

}  // namespace school
