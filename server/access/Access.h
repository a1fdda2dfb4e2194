#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/routing/FormFields.h"

namespace school {

// Who may call a route, and how the caller proves it.
class Access {
 public:
  enum class Kind {
    session,          // ordinary signing with a live token
    sessionOrDevice,  // as session; with an empty token, signed with a device the lookup names
    selfSigned,       // signed over fixed fields with the account salt, no token
  };
  // The device ids a token-less request may have been signed with.
  using DeviceLookup =
      std::function<std::vector<std::string>(const FormFields& body, const FormFields& query, double now)>;

  static Access session() { return Access(Kind::session, {}, {}); }
  static Access sessionOrDevice(DeviceLookup lookup) { return Access(Kind::sessionOrDevice, {}, std::move(lookup)); }
  // The fields in the order the signed text names them; each is required.
  static Access selfSigned(std::vector<std::string> signedFields) {
    return Access(Kind::selfSigned, std::move(signedFields), {});
  }

  Kind kind() const { return kind_; }
  const std::vector<std::string>& signedFields() const { return signedFields_; }
  const DeviceLookup& deviceLookup() const { return deviceLookup_; }

 private:
  Access(Kind kind, std::vector<std::string> signedFields, DeviceLookup lookup)
      : kind_(kind), signedFields_(std::move(signedFields)), deviceLookup_(std::move(lookup)) {}

  Kind kind_;
  std::vector<std::string> signedFields_;
  DeviceLookup deviceLookup_;
};

}  // namespace school
