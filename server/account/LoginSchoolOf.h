#pragma once

#include "server/store/RecordJson.h"
#include "server/store/SchoolRecords.h"

namespace school {

class SchoolStore;

// The kindergarten, class and (for a parent) child that a user's dictionary carries.
LoginSchool loginSchoolOf(const SchoolStore& store, const Account& account);

}  // namespace school
