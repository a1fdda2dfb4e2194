#pragma once

#include <memory>

#include "server/SchoolSubsystem.h"

namespace school {

class ChatgroupRoutes;
class FriendBook;
class FriendRequestBook;
class FriendRequestRoutes;
class FriendRoutes;
class FriendshipChanges;
class LabelBook;
class LabelRoutes;
class MessagingRoutes;

// Friends, friend requests, labels and chat groups, and the messaging side's look-ups. It owns
// the changes of a friendship, which span its friends, requests and labels.
class ChatSubsystem final : public SchoolSubsystem {
 public:
  ChatSubsystem();
  ~ChatSubsystem() override;

  void registerTables(SchoolSchema& schema) const override;
  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;

  FriendBook& friends() { return *friends_; }
  FriendshipChanges& friendshipChanges() { return *friendshipChanges_; }

 private:
  std::unique_ptr<FriendBook> friends_;
  std::unique_ptr<FriendRequestBook> friendRequests_;
  std::unique_ptr<LabelBook> labels_;
  std::unique_ptr<FriendshipChanges> friendshipChanges_;
  std::unique_ptr<MessagingRoutes> messagingRoutes_;
  std::unique_ptr<FriendRoutes> friendRoutes_;
  std::unique_ptr<LabelRoutes> labelRoutes_;
  std::unique_ptr<ChatgroupRoutes> chatgroupRoutes_;
  std::unique_ptr<FriendRequestRoutes> friendRequestRoutes_;
};

}  // namespace school
