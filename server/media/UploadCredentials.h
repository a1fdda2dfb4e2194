#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/SchoolRecords.h"

namespace school {

// Short-lived rights to put objects, handed to a login after it signs in. The access key id names
// the account, the end of the right and the login it was given to, by the stored hash of its token
// ("U<account>.<end in seconds since 1970>.<token hash>"), so that the right ends with the login;
// its secret is derived from the id under the service's own key. Nothing more is stored, and an id
// the service did not issue has no secret anyone can know.
class UploadCredentials {
 public:
  static constexpr double kLifetimeSeconds = 3600;
  // What its key is derived for from the service's own (ServiceKey).
  static constexpr const char* kKeyPurpose = "upload credentials";

  struct Credential {
    std::string accessKeyId;
    std::string accessKeySecret;
    long long expiration = 0;  // seconds since 1970
  };
  struct Holder {
    RecordId account = 0;
    std::string loginTokenHash;  // the login's, which must still be live (SessionBook)
    std::string secret;
    bool expired = false;
  };

  explicit UploadCredentials(std::string key) : key_(std::move(key)) {}

  // A right for the login's account, ending in an hour or with the login's lifetime, if sooner.
  Credential issue(const Session& login, double now) const;
  // Whose an access key id is, with its secret; nothing for an id of another form.
  std::optional<Holder> holderOf(std::string_view accessKeyId, double now) const;

 private:
  std::string secretOf(std::string_view accessKeyId) const;

  std::string key_;
};

}  // namespace school
