#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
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

// Why a change of a label was not made: what the caller tells the user; `failed` when the data
// file did not take it.
enum class LabelRefusal { notFound, memberElsewhere, notAMember, failed };

// The friend labels of every account. Each operation is scoped to the
// owner: another owner's label is as good as absent. The book does not know who is whose friend;
// its callers check that.
class LabelBook {
 public:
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
  kit::Result<RecordId, LabelRefusal> create(RecordId owner, const std::string& name,
                                             const std::vector<RecordId>& members);
  kit::Result<void, LabelRefusal> rename(RecordId owner, RecordId id, const std::string& name);
  // The label goes with its members' filing.
  kit::Result<void, LabelRefusal> remove(RecordId owner, RecordId id);
  // Members already under this label stay; one under another label refuses the whole change.
  kit::Result<void, LabelRefusal> addMembers(RecordId owner, RecordId id, const std::vector<RecordId>& members);
  kit::Result<void, LabelRefusal> removeMember(RecordId owner, RecordId id, RecordId member);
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
