/*
 * Stores what the account records lack: kin links between accounts and children, extra profile
 * fields, and bound attendance cards. Each of these is a table mapped through a static
 * RecordTable. Reads run in database_.read callbacks. Every change runs in a database_.write
 * callback and is saved with saveOrDrop for new rows, or with saveOrUndo and a closure that puts
 * the old value back. Kin and extra rows are looked up by account id alone, and new cards take
 * their ids from insertWithNextId.
 */
#include "server/home/ProfileBook.h"

#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "server/store/RecordTable.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

// A role other than a relative's reads as a parent's.
RecordField<Kin> kinRole() {
  // The enum is stored as its integer, so parent is 0 and relative is 1. Any other stored number,
  // such as 5, comes back as parent.
  return {"role", AttributeType::integer32,
          [](const kit::Row& row, Kin& kin) {
            kin.role = row.integer("role") == static_cast<int>(KinRole::relative) ? KinRole::relative : KinRole::parent;
          },
          [](kit::Row& row, const Kin& kin) { row.setInteger("role", static_cast<int>(kin.role)); }};
}

const RecordTable<Kin>& kinTable() {
  using record_fields::integer, record_fields::text;
  // kinOf and setRelation both take the first row found for an account, so each account is handled
  // as having one kin row.
  static const RecordTable<Kin> table("Kin",
                                      {integer("account_id", &Kin::accountId), integer("kid_id", &Kin::kidId),
                                       kinRole(), text("relation", &Kin::relation)},
                                      {{{"account_id"}}, {{"kid_id"}}});
  return table;
}

const RecordTable<ProfileExtra>& extraTable() {
  using record_fields::integer, record_fields::text;
  static const RecordTable<ProfileExtra> table(
      "ProfileExtra",
      {integer("account_id", &ProfileExtra::accountId), text("sms_tel", &ProfileExtra::smsTel),
       text("job", &ProfileExtra::job)},
      {{{"account_id"}}});
  return table;
}

const RecordTable<Card>& cardTable() {
  using record_fields::integer, record_fields::text;
  // A card can be found by its id, by its account, or by its number, which addCard checks before
  // binding.
  static const RecordTable<Card> table(
      "Card", {integer("id", &Card::id), integer("account_id", &Card::accountId), text("no", &Card::no)},
      {{{"id"}}, {{"account_id"}}, {{"no"}}});
  return table;
}

}  // namespace

std::vector<const kit::EntityDescription*> ProfileBook::tables() {
  return {&kinTable().description(), &extraTable().description(), &cardTable().description()};
}

ProfileBook::ProfileBook(SchoolDatabase& database) : database_(database) {}

ProfileBook::~ProfileBook() = default;

bool ProfileBook::isEmpty() const {
  return database_.read([](kit::Store& store) {
    // The book is empty only when all three tables are; a single card makes it non-empty.
    return store.count(kinTable().description()) == 0 && store.count(extraTable().description()) == 0 &&
           store.count(cardTable().description()) == 0;
  });
}

kit::Result<void> ProfileBook::insert(const std::vector<Kin>& kin, const std::vector<ProfileExtra>& extras,
                                      const std::vector<Card>& cards) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    // Kin, extra and card rows are inserted in that order in one write callback and saved by one
    // saveOrDrop call.
    for (const auto& one : kin) rows.push_back(kinTable().insert(store, one));
    for (const auto& extra : extras) rows.push_back(extraTable().insert(store, extra));
    for (const auto& card : cards) rows.push_back(cardTable().insert(store, card));
    return saveOrDrop(store, rows);
  });
}

std::optional<Kin> ProfileBook::kinOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) -> std::optional<Kin> {
    const auto row = store.findFirst(kinTable().description(), {"account_id == %@", accountId});
    if (!row) return std::nullopt;
    return kinTable().from(*row);
  });
}

std::vector<Kin> ProfileBook::kinOfKid(RecordId kidId) const {
  return database_.read([&](kit::Store& store) {
    // Returns every kin row of the child, parents and relatives alike, with no sort order asked
    // for.
    return kinTable().from(store.fetch(kit::FetchRequest(kinTable().description()).where({"kid_id == %@", kidId})));
  });
}

kit::Result<void> ProfileBook::setRelation(RecordId accountId, RecordId kidId, const std::string& relation) {
  return database_.write([&](kit::Store& store) {
    auto row = store.findFirst(kinTable().description(), {"account_id == %@", accountId});
    // With no row for the account yet, a new row is made with the parent role and the given child.
    if (!row) return saveOrDrop(store, {kinTable().insert(store, Kin{accountId, kidId, KinRole::parent, relation})});
    // An existing row keeps its kid_id and role; only its relation text changes. The old text is
    // kept for the closure handed to saveOrUndo.
    const std::string previous = row->text("relation");
    row->setText("relation", relation);
    return saveOrUndo(store, [&] { row->setText("relation", previous); });
  });
}

ProfileExtra ProfileBook::extraOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) {
    const auto row = store.findFirst(extraTable().description(), {"account_id == %@", accountId});
    // Nothing stored gives empty texts under the asked account id, so callers always get a value.
    if (!row) return ProfileExtra{accountId, {}, {}};
    return extraTable().from(*row);
  });
}

kit::Result<void> ProfileBook::setSmsTel(RecordId accountId, const std::string& smsTel) {
  return database_.write([&](kit::Store& store) {
    auto row = store.findFirst(extraTable().description(), {"account_id == %@", accountId});
    // A first SMS number creates the extra row with an empty job.
    if (!row) return saveOrDrop(store, {extraTable().insert(store, ProfileExtra{accountId, smsTel, {}})});
    const std::string previous = row->text("sms_tel");
    row->setText("sms_tel", smsTel);
    return saveOrUndo(store, [&] { row->setText("sms_tel", previous); });
  });
}

std::vector<Card> ProfileBook::cardsOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) {
    const auto request =
        kit::FetchRequest(cardTable().description()).where({"account_id == %@", accountId}).sortBy("id", true);
    return cardTable().from(store.fetch(request));
  });
}

std::optional<Card> ProfileBook::card(RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<Card> {
    const auto row = store.findFirst(cardTable().description(), {"id == %@", id});
    if (!row) return std::nullopt;
    return cardTable().from(*row);
  });
}

ProfileBook::CardAdded ProfileBook::addCard(RecordId accountId, const std::string& no) {
  // One writer at a time: the count and the binding are checked and written as one step.
  return database_.write([&](kit::Store& store) -> CardAdded {
    // The number check comes before the count, so binding a card the account already holds gives
    // taken, not full.
    if (store.count(cardTable().description(), {"no == %@", no}) > 0) return {CardAdding::taken};
    // With kMostCards at 5, an account that already holds five cards gets full for a sixth.
    if (store.count(cardTable().description(), {"account_id == %@", accountId}) >= kMostCards)
      return {CardAdding::full};
    // The id passed in is 0; the id reported back is the one on the card insertWithNextId returns,
    // and a null result reports failed with id 0.
    const auto card = insertWithNextId(store, cardTable(), Card{0, accountId, no});
    if (!card) return {CardAdding::failed};
    return {CardAdding::added, card->id};
  });
}

kit::Result<void> ProfileBook::removeCard(RecordId id) {
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    const auto row = store.findFirst(cardTable().description(), {"id == %@", id});
    // An unknown id is a failure, unlike the repeated read mark that markRead accepts.
    if (!row) return kit::failure(missingRowError(cardTable().description()));
    store.deleteRow(row);
    // The closure handed to saveOrUndo brings the deleted row back with restoreRow.
    return saveOrUndo(store, [&] { store.restoreRow(row); });
  });
}

}  // namespace school
