/*
 * Gathers the kindergarten, the class and, for a parent, the child that a login answer carries.
 */
#include "server/account/LoginSchoolOf.h"

#include "server/store/SchoolStore.h"

namespace school {

LoginSchool loginSchoolOf(const SchoolStore& store, const Account& account) {
  LoginSchool school;
  school.kindergarten = store.kindergarten(account.kindergartenId);
  if (account.type == UserType::parent) {
    school.kid = store.kidOfParent(account.id);
    // A parent's class is the child's when a child is found, otherwise the account's own.
    school.schoolClass = store.schoolClass(school.kid ? school.kid->classId : account.classId);
  } else {
    school.schoolClass = store.schoolClass(account.classId);
  }
  return school;
}

}  // namespace school
