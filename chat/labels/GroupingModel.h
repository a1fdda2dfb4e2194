#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached friend labels: one row per label (`id`) and owner (`username`, the owner's
// messaging user name, which scopes the reads and deletes). Main thread only; every change is
// saved at once.
//
// A GroupingModel is a handle on one live store row.
class GroupingModel {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a label from a server row ("id", "username", "label_name", "sum"). Nothing for a
  // value that is not a dictionary.
  static std::optional<GroupingModel> saveGrouping(const kit::Value& labelRow);
  // Deletes the logged-in user's labels.
  static void deleteGrouping();
  // The logged-in user's labels, in store order.
  static std::vector<GroupingModel> groupingList();

  explicit GroupingModel(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::string id() const;
  std::string label_name() const;
  std::string sum() const;  // the server's count of friends under the label
  std::string username() const;

 private:
  std::shared_ptr<kit::Row> row_;
};
