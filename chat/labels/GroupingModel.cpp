/*
 * Maps friend labels onto a "GroupingModel" store entity whose four attributes are all text.
 * `saveGrouping` upserts one server row, looked up by its id and owner together. `deleteGrouping`
 * and `groupingList` both filter on the logged-in messaging user, so another account's cached
 * labels are neither shown nor removed.
 */
#include "chat/labels/GroupingModel.h"

#include "chat/RecordFields.h"
#include "chat/RecordHandles.h"
#include "core/records/UserData.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

const kit::EntityDescription& GroupingModel::entity() {
  static const auto description = kit::EntityDescription::withTextAttributes(
      "GroupingModel", {"id", "label_name", "sum", "username"}, {{{"username", "id"}}});
  return description;
}

std::optional<GroupingModel> GroupingModel::saveGrouping(const kit::Value& labelRow) {
  if (!labelRow.is_object()) return std::nullopt;
  auto& store = kit::Store::defaultStore();
  // A label id matches only under the same owner, so the same id cached for another user is a
  // separate row.
  auto row = store.findFirst(entity(), {"id = %@ and username = %@", RecordFields::text(labelRow, "id"),
                                        RecordFields::text(labelRow, "username")});
  // When no row matches, a fresh row is inserted. The copy below then writes all four fields
  // either way, so an existing row is overwritten rather than duplicated.
  if (!row) row = store.insert(entity());
  RecordFields::copy(*row, labelRow,
                     {{"id", "id"}, {"username", "username"}, {"label_name", "label_name"}, {"sum", "sum"}});
  store.saveOrKeepPending();
  return GroupingModel(std::move(row));
}

void GroupingModel::deleteGrouping() {
  auto& store = kit::Store::defaultStore();
  store.deleteAll(entity(), {"username=%@", UserData::getEaseUser()});
  store.saveOrKeepPending();
}

std::vector<GroupingModel> GroupingModel::groupingList() {
  return recordsOf<GroupingModel>(
      kit::Store::defaultStore().findAll(entity(), {"username=%@", UserData::getEaseUser()}));
}

GroupingModel::GroupingModel(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

// Each getter reads the live row on every call, so it reflects any later change to that row.
std::string GroupingModel::id() const { return row_->text("id"); }
std::string GroupingModel::label_name() const { return row_->text("label_name"); }
std::string GroupingModel::sum() const { return row_->text("sum"); }
std::string GroupingModel::username() const { return row_->text("username"); }
