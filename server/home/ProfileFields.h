#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "server/home/Profile.h"
#include "server/media/MediaKeyFolders.h"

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

// The profile a "/User/UpdateUser" form asks for, or the message that refuses it. A new avatar
// must be the caller's own upload under the own-avatar folder.
kit::Result<OwnProfile, std::string> ownProfileFrom(const ApiCall& call, const MediaFolder& media);
// The same for "/User/updateKid"; no birthday after the call's day.
kit::Result<KidChange, std::string> kidChangeFrom(const ApiCall& call, const MediaFolder& media);

}  // namespace school
