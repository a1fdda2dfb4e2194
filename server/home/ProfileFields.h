#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "server/home/Profile.h"
#include "server/media/MediaKeyFolders.h"
#include "server/routing/ApiRefusal.h"

namespace school {

struct ApiCall;
class MediaFolder;

// A child's change as a parent sends it.
struct KidChange {
  KidProfile kid;
  std::string relation;
};

inline constexpr const char* kOwnAvatarFolder = media_folders::kOwnAvatars;
inline constexpr const char* kKidAvatarFolder = media_folders::kKidAvatars;

// The profile a "/User/UpdateUser" form asks for, or why it is refused. A new avatar
// must be the caller's own upload under the own-avatar folder.
kit::Result<OwnProfile, ApiRefusal> ownProfileFrom(const ApiCall& call, const MediaFolder& media);
// The same for "/User/updateKid"; no birthday after the call's day.
kit::Result<KidChange, ApiRefusal> kidChangeFrom(const ApiCall& call, const MediaFolder& media);

}  // namespace school
