#include "widgets/PagedLoad.h"

PagedLoad::Ticket PagedLoad::reload() {
  pageIndex_ = 0;
  reloadPending_ = true;
  return {0, ++generation_};
}

std::optional<PagedLoad::Ticket> PagedLoad::loadMore() {
  if (reloadPending_) return std::nullopt;
  return Ticket{pageIndex_ + 1, ++generation_};
}

void PagedLoad::finish(const Ticket& ticket, bool succeeded) {
  if (!isCurrent(ticket)) return;
  if (ticket.pageIndex == 0) reloadPending_ = false;
  if (succeeded) pageIndex_ = ticket.pageIndex;
}
