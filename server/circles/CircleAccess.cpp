/*
 * Decides which circle posts an account may see and what its feed lists: school posts go to the
 * whole kindergarten, and class posts go to their class or the principal.
 */
#include "server/circles/CircleAccess.h"

namespace school {

bool canSee(const Account& viewer, const CirclePost& post) {
  if (viewer.kindergartenId != post.kindergartenId) return false;
  if (post.categ == "school") return true;
  // A viewer whose classId is 0 sees no class post unless the viewer is the principal.
  return viewer.type == UserType::principal || (viewer.classId != 0 && viewer.classId == post.classId);
}

CircleScope circleScopeOf(const Account& viewer, const std::string& categ) {
  CircleScope scope{categ, viewer.kindergartenId, std::nullopt};
  if (categ != "school" && viewer.type != UserType::principal) scope.classId = viewer.classId;
  return scope;
}

}  // namespace school
