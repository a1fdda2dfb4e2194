#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace kit {
class LockedStore;
}

namespace school {

// The relay's data file: its sessions, every user's mailbox and every user's push options.
// Every operation takes the file's one lock; each write is one transaction, taken back whole
// when it fails.
class RelayStore {
 public:
  struct Entry {
    std::int64_t sequence = 0;
    kit::Value message;
  };
  // Who may read an attachment: its uploader, and the one-to-one recipient or the group's
  // members named by `audience`.
  struct Attachment {
    std::string name;
    std::string uploader;
    bool toGroup = false;
    std::string audience;
  };
  struct Page {
    std::vector<Entry> entries;  // in sequence order
    std::int64_t latest = 0;     // the mailbox's last sequence, 0 while it is empty
  };

  // Opens or creates the file, or says why it cannot be opened.
  static kit::Result<std::unique_ptr<RelayStore>> open(const std::filesystem::path& file);
  ~RelayStore();
  RelayStore(const RelayStore&) = delete;
  RelayStore& operator=(const RelayStore&) = delete;

  // Sessions are kept by the SHA-256 of their token, never the token.
  kit::Result<void> addSession(const std::string& tokenHash, const std::string& userName, double issuedAt,
                               double expiresAt);
  // The user of a session that has not expired at `now`.
  std::optional<std::string> sessionUser(const std::string& tokenHash, double now) const;
  void endSession(const std::string& tokenHash);
  void forgetSessionsExpiredBefore(double time);

  // One message for one mailbox.
  struct Delivery {
    std::string mailbox;
    kit::Value message;
  };

  // Puts each message in its mailbox under that mailbox's next sequence number, in the given
  // order, all or none; a failure when nothing could be stored.
  kit::Result<void> append(const std::vector<Delivery>& deliveries);
  // At most `limit` messages of the mailbox after `sequence`.
  Page after(const std::string& userName, std::int64_t sequence, std::size_t limit) const;

  kit::Result<void> addAttachment(const Attachment& attachment);
  std::optional<Attachment> attachment(const std::string& name) const;

  // The service's numbers: 0 silenced all day, 2 not silenced (the default).
  int noDisturbStatus(const std::string& userName) const;
  kit::Result<void> setNoDisturbStatus(const std::string& userName, int status);

 private:
  explicit RelayStore(std::unique_ptr<kit::LockedStore> store);

  std::unique_ptr<kit::LockedStore> store_;
};

}  // namespace school
