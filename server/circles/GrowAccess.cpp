/*
 * Turns a viewer into the filter for growth records and tests single records against that filter.
 */
#include "server/circles/GrowAccess.h"

namespace school {

GrowScope growScopeOf(const Account& viewer, const std::optional<Kid>& ownKid) {
  GrowScope scope{viewer.kindergartenId, std::nullopt, std::nullopt};
  switch (viewer.type) {
    case UserType::principal: break;
    case UserType::teacher: scope.classId = viewer.classId; break;
    // A parent without a child gets kid 0, so only records with kidId 0 would pass isWithin.
    case UserType::parent: scope.kidId = ownKid ? ownKid->id : 0; break;
  }
  return scope;
}

bool isWithin(const GrowScope& scope, const GrowRecord& record) {
  // Each unset optional lets every value through; set ones must match exactly.
  return record.kindergartenId == scope.kindergartenId && (!scope.classId || *scope.classId == record.classId) &&
         (!scope.kidId || *scope.kidId == record.kidId);
}

}  // namespace school
