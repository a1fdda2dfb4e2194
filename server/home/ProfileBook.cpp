#include "server/home/ProfileBook.h"

#include <functional>

#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

const kit::EntityDescription& kinEntity() {
  static const kit::EntityDescription description("Kin",
                                                  {{"account_id", AttributeType::integer64},
                                                   {"kid_id", AttributeType::integer64},
                                                   {"role", AttributeType::integer32},
                                                   {"relation", AttributeType::text}},
                                                  {{{"account_id"}}, {{"kid_id"}}});
  return description;
}

const kit::EntityDescription& extraEntity() {
  static const kit::EntityDescription description(
      "ProfileExtra",
      {{"account_id", AttributeType::integer64}, {"sms_tel", AttributeType::text}, {"job", AttributeType::text}},
      {{{"account_id"}}});
  return description;
}

const kit::EntityDescription& cardEntity() {
  static const kit::EntityDescription description(
      "Card", {{"id", AttributeType::integer64}, {"account_id", AttributeType::integer64}, {"no", AttributeType::text}},
      {{{"id"}}, {{"account_id"}}, {{"no"}}});
  return description;
}

void fill(kit::Row& row, const Card& card) {
  row.setInteger("id", card.id);
  row.setInteger("account_id", card.accountId);
  row.setText("no", card.no);
}

Card cardFrom(const kit::Row& row) { return {row.integer("id"), row.integer("account_id"), row.text("no")}; }

void fill(kit::Row& row, const Kin& kin) {
  row.setInteger("account_id", kin.accountId);
  row.setInteger("kid_id", kin.kidId);
  row.setInteger("role", static_cast<int>(kin.role));
  row.setText("relation", kin.relation);
}

void fill(kit::Row& row, const ProfileExtra& extra) {
  row.setInteger("account_id", extra.accountId);
  row.setText("sms_tel", extra.smsTel);
  row.setText("job", extra.job);
}

Kin kinFrom(const kit::Row& row) {
  return {row.integer("account_id"), row.integer("kid_id"),
          row.integer("role") == static_cast<int>(KinRole::relative) ? KinRole::relative : KinRole::parent,
          row.text("relation")};
}

// Saves one change to a row, or takes it back so a failed save does not ride on the next one.
bool saveOrUndo(kit::Store& store, const std::shared_ptr<kit::Row>& row, bool inserted,
                const std::function<void()>& undo) {
  if (store.save()) return true;
  if (inserted) {
    store.deleteRow(row);
  } else {
    undo();
  }
  return false;
}

}  // namespace

std::vector<const kit::EntityDescription*> ProfileBook::tables() {
  return {&kinEntity(), &extraEntity(), &cardEntity()};
}

ProfileBook::ProfileBook(SchoolDatabase& database) : database_(database) {}

ProfileBook::~ProfileBook() = default;

bool ProfileBook::isEmpty() const {
  return database_.read([](kit::Store& store) {
    return store.count(kinEntity()) == 0 && store.count(extraEntity()) == 0 && store.count(cardEntity()) == 0;
  });
}

bool ProfileBook::insert(const std::vector<Kin>& kin, const std::vector<ProfileExtra>& extras,
                         const std::vector<Card>& cards) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& one : kin) {
      rows.push_back(store.insert(kinEntity()));
      fill(*rows.back(), one);
    }
    for (const auto& extra : extras) {
      rows.push_back(store.insert(extraEntity()));
      fill(*rows.back(), extra);
    }
    for (const auto& card : cards) {
      rows.push_back(store.insert(cardEntity()));
      fill(*rows.back(), card);
    }
    if (store.save()) return true;
    for (const auto& row : rows) store.deleteRow(row);
    return false;
  });
}

std::optional<Kin> ProfileBook::kinOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) -> std::optional<Kin> {
    const auto row = store.findFirst(kinEntity(), {"account_id == %@", accountId});
    if (!row) return std::nullopt;
    return kinFrom(*row);
  });
}

std::vector<Kin> ProfileBook::kinOfKid(RecordId kidId) const {
  return database_.read([&](kit::Store& store) {
    std::vector<Kin> kin;
    for (const auto& row : store.fetch(kit::FetchRequest(kinEntity()).where({"kid_id == %@", kidId}))) {
      kin.push_back(kinFrom(*row));
    }
    return kin;
  });
}

bool ProfileBook::setRelation(RecordId accountId, RecordId kidId, const std::string& relation) {
  return database_.write([&](kit::Store& store) {
    auto row = store.findFirst(kinEntity(), {"account_id == %@", accountId});
    const bool inserted = !row;
    if (inserted) {
      row = store.insert(kinEntity());
      fill(*row, Kin{accountId, kidId, KinRole::parent, relation});
      return saveOrUndo(store, row, true, {});
    }
    const std::string previous = row->text("relation");
    row->setText("relation", relation);
    return saveOrUndo(store, row, false, [&] { row->setText("relation", previous); });
  });
}

ProfileExtra ProfileBook::extraOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) {
    const auto row = store.findFirst(extraEntity(), {"account_id == %@", accountId});
    if (!row) return ProfileExtra{accountId, {}, {}};
    return ProfileExtra{accountId, row->text("sms_tel"), row->text("job")};
  });
}

bool ProfileBook::setSmsTel(RecordId accountId, const std::string& smsTel) {
  return database_.write([&](kit::Store& store) {
    auto row = store.findFirst(extraEntity(), {"account_id == %@", accountId});
    if (!row) {
      row = store.insert(extraEntity());
      fill(*row, ProfileExtra{accountId, smsTel, {}});
      return saveOrUndo(store, row, true, {});
    }
    const std::string previous = row->text("sms_tel");
    row->setText("sms_tel", smsTel);
    return saveOrUndo(store, row, false, [&] { row->setText("sms_tel", previous); });
  });
}

std::vector<Card> ProfileBook::cardsOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) {
    std::vector<Card> cards;
    const auto request = kit::FetchRequest(cardEntity()).where({"account_id == %@", accountId}).sortBy("id", true);
    for (const auto& row : store.fetch(request)) cards.push_back(cardFrom(*row));
    return cards;
  });
}

std::optional<Card> ProfileBook::card(RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<Card> {
    const auto row = store.findFirst(cardEntity(), {"id == %@", id});
    if (!row) return std::nullopt;
    return cardFrom(*row);
  });
}

ProfileBook::CardAdded ProfileBook::addCard(RecordId accountId, const std::string& no) {
  // One writer at a time: the count and the binding are checked and written as one step.
  return database_.write([&](kit::Store& store) -> CardAdded {
    if (store.count(cardEntity(), {"no == %@", no}) > 0) return {CardAdding::taken};
    if (store.count(cardEntity(), {"account_id == %@", accountId}) >= kMostCards) return {CardAdding::full};
    const auto newest = store.fetch(kit::FetchRequest(cardEntity()).sortBy("id", false).limit(1));
    const RecordId id = newest.empty() ? 1 : newest.front()->integer("id") + 1;
    const auto row = store.insert(cardEntity());
    fill(*row, Card{id, accountId, no});
    if (!saveOrUndo(store, row, true, {})) return {CardAdding::failed};
    return {CardAdding::added, id};
  });
}

bool ProfileBook::removeCard(RecordId id) {
  return database_.write([&](kit::Store& store) {
    const auto row = store.findFirst(cardEntity(), {"id == %@", id});
    if (!row) return false;
    store.deleteRow(row);
    return store.save();
  });
}

}  // namespace school
