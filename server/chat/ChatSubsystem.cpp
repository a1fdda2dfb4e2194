/*
 * Registers the three chat tables with the schema. When opening, it creates the friend,
 * friend-request and label books over the shared database, fills any still-empty book from the
 * seed folder, and builds the friendship-change logic and the route groups on top of them. The
 * books come first because everything built afterwards takes references to them. registerRoutes
 * dereferences the route objects, so openTables must have run before it.
 */
#include "server/chat/ChatSubsystem.h"

#include <string>

#include "server/SchoolError.h"
#include "server/SchoolSettings.h"
#include "server/chat/ChatgroupRoutes.h"
#include "server/chat/FriendBook.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/FriendRequestRoutes.h"
#include "server/chat/FriendRoutes.h"
#include "server/chat/FriendshipChanges.h"
#include "server/chat/LabelBook.h"
#include "server/chat/LabelRoutes.h"
#include "server/chat/MessagingRoutes.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolSchema.h"

namespace school {
namespace {

// A new book gets the seed folder's file of that name, if there is one.
template <typename Book>
kit::Result<void> seedWhenEmpty(Book& book, const SubsystemSetup& setup, const char* fileName,
                                const std::string& what) {
  const auto file = setup.seedFolder / fileName;
  // A book that already holds rows, or has no seed file, is left alone, so reopening never seeds
  // twice.
  if (!book.isEmpty() || !std::filesystem::exists(file)) return {};
  // A seed that cannot be read fails the whole open, before any insert.
  const auto seed = KIT_TRY(Book::readSeed(file));
  if (!book.insert(seed)) {
    // The error names the database file, so a failed seed points at where it was to be written.
    return kit::failure(schoolError("cannot write the demo " + what + " into " + setup.database.file().string()));
  }
  return {};
}

}  // namespace

ChatSubsystem::ChatSubsystem() = default;
ChatSubsystem::~ChatSubsystem() = default;

void ChatSubsystem::registerTables(SchoolSchema& schema) const {
  schema.add({5, "friends.sqlite", &FriendBook::tables});
  schema.add({6, "friend_requests.sqlite", &FriendRequestBook::tables});
  schema.add({7, "labels.sqlite", &LabelBook::tables});
}

kit::Result<void> ChatSubsystem::openTables(const SubsystemSetup& setup) {
  friends_ = std::make_unique<FriendBook>(setup.database);
  friendRequests_ = std::make_unique<FriendRequestBook>(setup.database);
  labels_ = std::make_unique<LabelBook>(setup.database);
  KIT_TRY(seedWhenEmpty(*friends_, setup, "friends.json", "friendships"));
  KIT_TRY(seedWhenEmpty(*friendRequests_, setup, "friend_requests.json", "friend requests"));
  KIT_TRY(seedWhenEmpty(*labels_, setup, "labels.json", "labels"));
  // Built once the three books it works over exist.
  friendshipChanges_ = std::make_unique<FriendshipChanges>(setup.database, *friends_, *friendRequests_, *labels_);
  messagingRoutes_ = std::make_unique<MessagingRoutes>(setup.store);
  friendRoutes_ = std::make_unique<FriendRoutes>(setup.store, *friends_, *labels_);
  labelRoutes_ = std::make_unique<LabelRoutes>(setup.store, *friends_, *labels_);
  chatgroupRoutes_ = std::make_unique<ChatgroupRoutes>(setup.store, setup.relay);
  friendRequestRoutes_ = std::make_unique<FriendRequestRoutes>(
      setup.store, *friends_, *friendRequests_, *friendshipChanges_, setup.relay, setup.settings.apiBaseUrl);
  return {};
}

void ChatSubsystem::registerRoutes(SubsystemRoutes routes) {
  // Every route group goes onto the API router, in this order.
  messagingRoutes_->addTo(routes.api);
  friendRoutes_->addTo(routes.api);
  labelRoutes_->addTo(routes.api);
  chatgroupRoutes_->addTo(routes.api);
  friendRequestRoutes_->addTo(routes.api);
}

}  // namespace school
