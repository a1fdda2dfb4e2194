/*
 * Counts each client address's open connections and held body bytes under one mutex, so that every
 * gate thread sees the same totals; an entry is erased once its connection count falls back to
 * zero.
 */
#include "server/http/GateClientShares.h"

namespace school {

bool GateClientShares::admitConnection(const std::string& address, std::size_t limit) {
  const std::lock_guard lock(mutex_);
  Share& share = shares_[address];
  if (share.connections >= limit) {
    // With a limit of 0, operator[] has just made an empty entry for a new address; erasing it
    // keeps a refused address from staying in the map.
    if (share.connections == 0) shares_.erase(address);
    return false;
  }
  ++share.connections;
  return true;
}

void GateClientShares::dropConnection(const std::string& address) {
  const std::lock_guard lock(mutex_);
  const auto share = shares_.find(address);
  if (share != shares_.end() && --share->second.connections == 0) shares_.erase(share);
}

// Unlike the connection count, a refused hold leaves the entry operator[] made for the address in
// place.
bool GateClientShares::holdBody(const std::string& address, std::uint64_t bytes, std::uint64_t limit) {
  const std::lock_guard lock(mutex_);
  Share& share = shares_[address];
  if (share.bodyBytes + bytes > limit) return false;
  share.bodyBytes += bytes;
  return true;
}

void GateClientShares::releaseBody(const std::string& address, std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  const auto share = shares_.find(address);
  if (share != shares_.end()) share->second.bodyBytes -= bytes;
}

}  // namespace school
