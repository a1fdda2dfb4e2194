#pragma once

#include <filesystem>

#include "services/Sharing.h"
#include "services/sharing/ShareOutbox.h"

namespace services {

// Sharing within this machine: the sheet and the editor are kit action sheets, and what the user
// sends is appended to an outbox file instead of leaving for a platform.
class InProcessSharing final : public Sharing {
 public:
  explicit InProcessSharing(std::filesystem::path outboxFolder);

  const ShareOutbox& outbox() const { return outbox_; }

  void registerApp(const SharingRegistration& registration) override;
  void showShareSheet(kit::View& view, const std::vector<SharePlatform>& platforms, const ShareParameters& parameters,
                      StateHandler handler) override;
  void showShareEditor(SharePlatform platform, const ShareParameters& parameters, StateHandler handler) override;

 private:
  ShareOutbox outbox_;
  bool registered_ = false;
};

}  // namespace services
