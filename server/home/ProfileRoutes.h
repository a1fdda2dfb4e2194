#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class MediaFolder;
class ProfileBook;
class SchoolDatabase;
class SchoolStore;
struct ApiCall;

// The logged-in user's own profile and their child's. A user record never carries the
// messaging password, and every record is the caller's own.
class ProfileRoutes {
 public:
  // Opens the profiles' book, filling an empty one from "profiles.json" in the seed folder when
  // that exists.
  static kit::Result<std::unique_ptr<ProfileRoutes>> open(SchoolStore& store, SchoolDatabase& database,
                                                          const MediaFolder& media,
                                                          const std::filesystem::path& seedFolder);
  ~ProfileRoutes();

  void addTo(ApiRouter& router);

  // The relations and extra fields, for the routes that show other users' profiles.
  const ProfileBook& profiles() const { return *profiles_; }

 private:
  ProfileRoutes(SchoolStore& store, const MediaFolder& media, std::unique_ptr<ProfileBook> profiles);

  ApiAnswer userInfo(const ApiCall& call);
  ApiAnswer updateUser(const ApiCall& call);
  ApiAnswer kidInfo(const ApiCall& call);
  ApiAnswer updateKid(const ApiCall& call);
  ApiAnswer parentDetail(const ApiCall& call);
  ApiAnswer addCard(const ApiCall& call);
  ApiAnswer delCard(const ApiCall& call);

  // The child an account is a parent of: its own, or the one it is a second parent of.
  std::optional<RecordId> kidIdOf(const Account& account) const;
  // The caller, or another parent of the caller's child.
  bool isSelfOrCoParent(const Account& caller, RecordId accountId) const;
  kit::Value cardsJson(RecordId accountId) const;

  kit::Value ownJson(const Account& account) const;
  kit::Value kidProfileJson(const Account& parent, const Kid& kid) const;

  SchoolStore& store_;
  const MediaFolder& media_;
  std::unique_ptr<ProfileBook> profiles_;
};

}  // namespace school
