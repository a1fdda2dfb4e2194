#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/store/SchoolRecords.h"

namespace kit {
class EntityDescription;
}

namespace school {

class SchoolDatabase;
class SchoolTransaction;

// A named set of one account's friends. A friend sits under one label of an owner at most.
struct FriendLabel {
  RecordId id = 0;
  RecordId ownerId = 0;
  std::string name;
  std::vector<RecordId> members;  // by account id, ascending

  bool operator==(const FriendLabel&) const = default;
};

// The friend labels of every account. Each operation is scoped to the
// owner: another owner's label is as good as absent. The book does not know who is whose friend;
// its callers check that. A change it refuses answers why in the words the user is shown; one
// the data file did not take, the refusal of an unsaved write.
class LabelBook {
 public:
  static constexpr const char* noLabelMessage = "分组不存在";
  static constexpr const char* memberElsewhereMessage = "好友已在其他分组中";
  static constexpr const char* notAMemberMessage = "该好友不在这个分组中";

  explicit LabelBook(SchoolDatabase& database);
  ~LabelBook();
  LabelBook(const LabelBook&) = delete;
  LabelBook& operator=(const LabelBook&) = delete;

  bool isEmpty() const;
  // All or nothing; the labels keep their ids.
  kit::Result<void> insert(const std::vector<FriendLabel>& labels);

  // The owner's labels by id.
  std::vector<FriendLabel> labelsOf(RecordId owner) const;
  std::optional<FriendLabel> label(RecordId owner, RecordId id) const;
  // The label of each of the owner's labelled friends, by the friend's account id.
  std::map<RecordId, RecordId> labelOfEachMember(RecordId owner) const;

  // The new label's id. Refused when a member is under another label already.
  kit::Result<RecordId, ApiRefusal> create(RecordId owner, const std::string& name,
                                           const std::vector<RecordId>& members);
  kit::Result<void, ApiRefusal> rename(RecordId owner, RecordId id, const std::string& name);
  // The label goes with its members' filing.
  kit::Result<void, ApiRefusal> remove(RecordId owner, RecordId id);
  // Members already under this label stay; one under another label refuses the whole change.
  kit::Result<void, ApiRefusal> addMembers(RecordId owner, RecordId id, const std::vector<RecordId>& members);
  kit::Result<void, ApiRefusal> removeMember(RecordId owner, RecordId id, RecordId member);
  // Takes the member out of whichever of the owner's labels holds it, as a step of a larger change.
  void forgetMember(SchoolTransaction& transaction, RecordId owner, RecordId member);

  // {"labels": [{"id": id, "owner": account id, "name": text, "members": [account id, ...]}, ...]}
  static kit::Result<std::vector<FriendLabel>> readSeed(const std::filesystem::path& file);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
