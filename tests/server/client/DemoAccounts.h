#pragma once

// The seeded school's demo logins besides the fixture's parent (kid 1 of class one).
namespace client_test {

inline constexpr const char* kTeacherPhone = "13800000002";  // the teacher of class one
inline constexpr const char* kClassOneTeacherPhone = kTeacherPhone;
inline constexpr const char* kClassTwoTeacherPhone = "13800000004";
inline constexpr const char* kPrincipalPhone = "13800000003";
inline constexpr const char* kSameClassParentPhone = "13800000006";
inline constexpr const char* kOtherClassParentPhone = "13800000010";
inline constexpr const char* kSecondParentPhone = "13800000015";

}  // namespace client_test
