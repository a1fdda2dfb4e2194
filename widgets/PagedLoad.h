#pragma once

#include <cstdint>
#include <optional>

// The paging of a page-numbered list. The page index advances only when a load-more's page
// arrives, so a failed one is asked again; a reload (the first load, a pull-down) supersedes
// whatever is pending, and only the newest request's reply counts.
class PagedLoad {
 public:
  struct Ticket {
    int pageIndex = 0;  // counted from 0
    std::uint64_t generation = 0;
  };

  Ticket reload();
  // Nothing while a reload is pending: the page after the old list's last means nothing then.
  std::optional<Ticket> loadMore();
  // Whether the ticket's reply is the one the list waits for.
  bool isCurrent(const Ticket& ticket) const { return ticket.generation == generation_; }
  // The ticket's reply arrived; on success its page becomes the list's last.
  void finish(const Ticket& ticket, bool succeeded);

  int pageIndex() const { return pageIndex_; }

 private:
  int pageIndex_ = 0;
  std::uint64_t generation_ = 0;
  bool reloadPending_ = false;
};
