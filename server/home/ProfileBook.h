#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/home/Profile.h"

namespace kit {
class EntityDescription;
}

namespace school {

class SchoolDatabase;

// Relations between accounts and children and the extra profile fields.
class ProfileBook {
 public:
  explicit ProfileBook(SchoolDatabase& database);
  ~ProfileBook();
  ProfileBook(const ProfileBook&) = delete;
  ProfileBook& operator=(const ProfileBook&) = delete;

  bool isEmpty() const;
  kit::Result<void> insert(const std::vector<Kin>& kin, const std::vector<ProfileExtra>& extras,
                           const std::vector<Card>& cards);

  std::optional<Kin> kinOf(RecordId accountId) const;
  std::vector<Kin> kinOfKid(RecordId kidId) const;
  // Adds the account's relation to the child, or replaces the one it has.
  kit::Result<void> setRelation(RecordId accountId, RecordId kidId, const std::string& relation);

  // Empty fields for an account that has none stored.
  ProfileExtra extraOf(RecordId accountId) const;
  kit::Result<void> setSmsTel(RecordId accountId, const std::string& smsTel);

  static constexpr std::size_t kMostCards = 5;
  enum class CardAdding { added, full, taken, failed };
  struct CardAdded {
    CardAdding outcome = CardAdding::failed;
    RecordId id = 0;
  };

  // Oldest first.
  std::vector<Card> cardsOf(RecordId accountId) const;
  std::optional<Card> card(RecordId id) const;
  CardAdded addCard(RecordId accountId, const std::string& no);
  kit::Result<void> removeCard(RecordId id);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
