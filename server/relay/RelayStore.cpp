/*
 * Keeps the relay's sessions, mailboxes, attachment records and no-disturb options as four
 * entities in one LockedStore, and each method does its work inside a single store_->access call.
 * Mailbox rows are numbered per owner: append continues from the highest saved sequence, and
 * after() reads forward from a sequence the caller already holds. A client pages through its
 * mailbox by passing back the last sequence it received. Failed saves go through saveOrDrop or
 * saveOrUndo, and their result becomes the method's result.
 */
#include "server/relay/RelayStore.h"

#include <algorithm>
#include <map>

#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/LockedStore.h"
#include "server/SchoolError.h"
#include "server/store/RecordTable.h"
#include "server/store/RowIds.h"

namespace school {
namespace {

using kit::AttributeType;

// Sessions are looked up by token_hash in sessionUser and endSession, and by expires_at in the
// purge; these are the two field lists given after the attributes.
const kit::EntityDescription& sessionEntity() {
  static const kit::EntityDescription entity("RelaySession",
                                             {{"token_hash", AttributeType::text},
                                              {"user_name", AttributeType::text},
                                              {"issued_at", AttributeType::date},
                                              {"expires_at", AttributeType::date}},
                                             {{{"token_hash"}}, {{"expires_at"}}});
  return entity;
}

// latestSequence and after() both filter on owner and order by sequence, the one field list given
// here.
const kit::EntityDescription& mailboxEntity() {
  static const kit::EntityDescription entity("RelayMailbox",
                                             {{"owner", AttributeType::text},
                                              {"sequence", AttributeType::integer64},
                                              {"message", AttributeType::transformable}},
                                             {{{"owner", "sequence"}}});
  return entity;
}

const kit::EntityDescription& pushOptionsEntity() {
  static const kit::EntityDescription entity(
      "RelayPushOptions", {{"user_name", AttributeType::text}, {"no_disturb_status", AttributeType::integer32}},
      {{{"user_name"}}});
  return entity;
}

// RecordTable maps the struct's four fields to columns, so insert and from convert a whole
// Attachment at once.
const RecordTable<RelayStore::Attachment>& attachmentTable() {
  using record_fields::text, record_fields::boolean;
  using Attachment = RelayStore::Attachment;
  static const RecordTable<Attachment> table(
      "RelayAttachment",
      {text("name", &Attachment::name), text("uploader", &Attachment::uploader),
       boolean("to_group", &Attachment::toGroup), text("audience", &Attachment::audience)},
      {{{"name"}}});
  return table;
}

// A user who never set an option reads as this value, without a row being created.
constexpr int kNotSilenced = 2;

// Sorts the mailbox by sequence, descending, and takes one row. An empty mailbox gives 0, so its
// first message gets sequence 1.
std::int64_t latestSequence(kit::Store& store, const std::string& owner) {
  const auto last =
      store.fetch(kit::FetchRequest(mailboxEntity()).where({"owner == %@", owner}).sortBy("sequence", false).limit(1));
  return last.empty() ? 0 : last.front()->integer("sequence");
}

}  // namespace

// The constructor is private, so open is the only way to get a RelayStore, and a file that cannot
// be opened gives a failure naming its path.
kit::Result<std::unique_ptr<RelayStore>> RelayStore::open(const std::filesystem::path& file) {
  auto store = kit::LockedStore::open(file.string());
  if (!store) return kit::failure(schoolError("cannot open the relay's data file " + file.string()));
  return std::unique_ptr<RelayStore>(new RelayStore(std::move(store)));
}

RelayStore::RelayStore(std::unique_ptr<kit::LockedStore> store) : store_(std::move(store)) {}

RelayStore::~RelayStore() = default;

kit::Result<void> RelayStore::addSession(const std::string& tokenHash, const std::string& userName, double issuedAt,
                                         double expiresAt) {
  return store_->access([&](kit::Store& store) {
    const auto row = store.insert(sessionEntity());
    row->setText("token_hash", tokenHash);
    row->setText("user_name", userName);
    row->setDate("issued_at", issuedAt);
    row->setDate("expires_at", expiresAt);
    // The save's result is returned as it is, so the caller learns whether the session was stored.
    return saveOrDrop(store, {row});
  });
}

std::optional<std::string> RelayStore::sessionUser(const std::string& tokenHash, double now) const {
  // An empty hash matches no session, and the store is not touched.
  if (tokenHash.empty()) return std::nullopt;
  return store_->access([&](kit::Store& store) -> std::optional<std::string> {
    // The comparison is strict, so a session stops counting at the very instant it expires.
    const auto row = store.findFirst(sessionEntity(), {"token_hash == %@ AND expires_at > %@", tokenHash, now});
    if (!row) return std::nullopt;
    return row->text("user_name");
  });
}

void RelayStore::endSession(const std::string& tokenHash) {
  store_->access([&](kit::Store& store) {
    // A deletion that does not land leaves a session that expires by itself.
    if (store.deleteAll(sessionEntity(), {"token_hash == %@", tokenHash}) > 0) store.saveOrKeepPending();
  });
}

void RelayStore::forgetSessionsExpiredBefore(double time) {
  store_->access([&](kit::Store& store) {
    // Sessions that expire exactly at `time` survive this purge. A save is tried only when
    // something was deleted.
    if (store.deleteAll(sessionEntity(), {"expires_at < %@", time}) > 0) store.saveOrKeepPending();
  });
}

kit::Result<void> RelayStore::append(const std::vector<Delivery>& deliveries) {
  // An empty batch succeeds without taking the lock.
  if (deliveries.empty()) return {};
  return store_->access([&](kit::Store& store) {
    // A mailbox's last sequence is read from what is saved: counted on here for a mailbox that
    // takes more than one message.
    std::map<std::string, std::int64_t> lastSequences;
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& delivery : deliveries) {
      // Example: deliveries for a, b, a, with a's saved last sequence 5 and b's 0, get a 6, b 1, a
      // 7.
      auto [last, isNew] = lastSequences.try_emplace(delivery.mailbox, 0);
      if (isNew) last->second = latestSequence(store, delivery.mailbox);
      const auto row = store.insert(mailboxEntity());
      row->setText("owner", delivery.mailbox);
      row->setInteger("sequence", ++last->second);
      row->setValue("message", delivery.message);
      rows.push_back(row);
    }
    // All rows go through one save, so a failure loses every delivery in the batch, not only one
    // of them.
    return saveOrDrop(store, rows);
  });
}

RelayStore::Page RelayStore::after(const std::string& userName, std::int64_t sequence, std::size_t limit) const {
  return store_->access([&](kit::Store& store) {
    Page page;
    page.latest = latestSequence(store, userName);
    // A caller at or past the latest sequence gets an empty page with latest filled in, and no
    // second query is run.
    if (sequence >= page.latest) return page;
    // Rows come strictly after `sequence` and in ascending order, so the last entry's sequence
    // fetches the next page.
    const auto rows = store.fetch(kit::FetchRequest(mailboxEntity())
                                      .where({"owner == %@ AND sequence > %@", userName, sequence})
                                      .sortBy("sequence")
                                      .limit(limit));
    for (const auto& row : rows) page.entries.push_back({row->integer("sequence"), row->value("message")});
    return page;
  });
}

kit::Result<void> RelayStore::addAttachment(const Attachment& attachment) {
  return store_->access(
      [&](kit::Store& store) { return saveOrDrop(store, {attachmentTable().insert(store, attachment)}); });
}

std::optional<RelayStore::Attachment> RelayStore::attachment(const std::string& name) const {
  return store_->access([&](kit::Store& store) -> std::optional<Attachment> {
    const auto row = store.findFirst(attachmentTable().description(), {"name == %@", name});
    if (!row) return std::nullopt;
    return attachmentTable().from(*row);
  });
}

int RelayStore::noDisturbStatus(const std::string& userName) const {
  return store_->access([&](kit::Store& store) {
    const auto row = store.findFirst(pushOptionsEntity(), {"user_name == %@", userName});
    // A stored status is returned as saved; only a missing row gives kNotSilenced.
    return row ? static_cast<int>(row->integer("no_disturb_status")) : kNotSilenced;
  });
}

kit::Result<void> RelayStore::setNoDisturbStatus(const std::string& userName, int status) {
  return store_->access([&](kit::Store& store) {
    auto row = store.findFirst(pushOptionsEntity(), {"user_name == %@", userName});
    const bool inserted = !row;
    // The old status is kept so the undo can restore it; for a new row it is never read.
    const std::int64_t previous = row ? row->integer("no_disturb_status") : 0;
    if (inserted) {
      row = store.insert(pushOptionsEntity());
      row->setText("user_name", userName);
    }
    row->setInteger("no_disturb_status", status);
    // On a failed save, the undo deletes a freshly inserted row or writes back the previous
    // status.
    return saveOrUndo(store, [&] {
      if (inserted) {
        store.deleteRow(row);
      } else {
        row->setInteger("no_disturb_status", previous);
      }
    });
  });
}

}  // namespace school
