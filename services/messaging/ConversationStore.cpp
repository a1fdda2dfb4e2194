/*
 * Persists conversations and their messages in a kit data store, running each method inside
 * LockedStore::access. Conversations are rows found by chatter. Messages are found by messageId
 * and grouped by conversationId. Messages are ordered by timestamp, then by the service's
 * sequence, then by a local sequence taken from nextSequence_. The constructor moves nextSequence_
 * past the highest stored value and turns missing service sequences into 0. Methods whose result
 * reports success use save(); the others use saveOrKeepPending() and report nothing.
 */
#include "services/messaging/ConversationStore.h"

#include <algorithm>
#include <utility>

#include "kit/data/FetchRequest.h"
#include "kit/data/LockedStore.h"
#include "kit/data/Store.h"
#include "services/messaging/MessageRecord.h"

namespace services {
namespace {

const kit::EntityDescription& conversationEntity() {
  // The description is built once, on first use.
  static const kit::EntityDescription entity("Conversation", {
                                                                 {"chatter", kit::AttributeType::text},
                                                                 {"type", kit::AttributeType::integer32},
                                                                 {"ext", kit::AttributeType::transformable},
                                                             });
  return entity;
}

// Ties are broken in order. At equal timestamps, serviceSequence 7 comes before 5; when both are
// 0, the local sequence decides.
const std::vector<kit::SortKey> newestFirst = {{"timestamp", false}, {"serviceSequence", false}, {"sequence", false}};

kit::Value arrayOf(const std::vector<std::string>& texts) { return kit::Value(texts); }

}  // namespace

ConversationStore::ConversationStore(std::shared_ptr<kit::LockedStore> store) : store_(std::move(store)) {
  store_->access([&](kit::Store& store) {
    // The highest stored local sequence is fetched, so new messages continue after it. An empty
    // store leaves nextSequence_ as it was.
    const auto last = store.fetch(kit::FetchRequest(messageEntity()).sortBy("sequence", false).limit(1));
    if (!last.empty()) nextSequence_ = last.front()->integer("sequence") + 1;
    // Messages kept before the service's sequence was: unknown, which pages compare as 0.
    const auto unplaced = store.findAll(messageEntity(), {"serviceSequence == %@", kit::Value()});
    for (const auto& row : unplaced) row->setInteger("serviceSequence", 0);
    if (!unplaced.empty()) store.saveOrKeepPending();
  });
}

std::vector<ConversationStore::Summary> ConversationStore::conversations() {
  return store_->access([](kit::Store& store) {
    std::vector<Summary> summaries;
    for (const auto& row : store.findAll(conversationEntity())) {
      // The stored integer is cast back to ChatType unchecked.
      summaries.push_back({row->text("chatter"), static_cast<ChatType>(row->integer("type"))});
    }
    return summaries;
  });
}

std::optional<ChatType> ConversationStore::conversationType(const std::string& chatter) {
  return store_->access([&](kit::Store& store) -> std::optional<ChatType> {
    const auto row = store.findFirstByAttribute(conversationEntity(), "chatter", chatter);
    if (!row) return std::nullopt;
    return static_cast<ChatType>(row->integer("type"));
  });
}

bool ConversationStore::ensureConversation(const std::string& chatter, ChatType type) {
  return store_->access([&](kit::Store& store) {
    // An existing conversation answers false, so true means only "created and saved".
    if (store.findFirstByAttribute(conversationEntity(), "chatter", chatter)) return false;
    const auto row = store.insert(conversationEntity());
    row->setText("chatter", chatter);
    row->setInteger("type", static_cast<int>(type));
    return store.save().ok();
  });
}

std::size_t ConversationStore::removeConversations(const std::vector<std::string>& chatters, bool withMessages) {
  // An empty list answers 0 without touching the store.
  if (chatters.empty()) return 0;
  return store_->access([&](kit::Store& store) -> std::size_t {
    // The count is of conversations only; deleted messages are not counted. A failed save below
    // reports 0.
    const std::size_t removed = store.deleteAll(conversationEntity(), {"chatter IN %@", arrayOf(chatters)});
    if (withMessages) store.deleteAll(messageEntity(), {"conversationId IN %@", arrayOf(chatters)});
    return store.save() ? removed : 0;
  });
}

kit::Value ConversationStore::ext(const std::string& chatter) {
  return store_->access([&](kit::Store& store) {
    const auto row = store.findFirstByAttribute(conversationEntity(), "chatter", chatter);
    return row ? row->value("ext") : kit::Value();
  });
}

bool ConversationStore::setExt(const std::string& chatter, const kit::Value& ext) {
  // Anything but a dictionary or null, such as an array, is refused before the store is touched.
  if (!ext.is_null() && !ext.is_object()) return false;
  return store_->access([&](kit::Store& store) {
    const auto row = store.findFirstByAttribute(conversationEntity(), "chatter", chatter);
    if (!row) return false;
    row->setValue("ext", ext);
    return store.save().ok();
  });
}

ConversationStore::AddResult ConversationStore::addMessage(const Message& message) {
  return store_->access([&](kit::Store& store) {
    AddResult result;
    // A duplicate messageId is never inserted twice and reports neither added nor created.
    if (const auto kept = store.findFirstByAttribute(messageEntity(), "messageId", message.messageId)) {
      // A message sent here comes back from the service with its place among the others.
      if (kept->integer("serviceSequence") == 0 && message.serviceSequence != 0) {
        kept->setInteger("serviceSequence", message.serviceSequence);
        store.saveOrKeepPending();
      }
      return result;
    }
    // A message's first arrival creates its conversation, typed by the message's chatType.
    if (!store.findFirstByAttribute(conversationEntity(), "chatter", message.conversationId)) {
      const auto conversation = store.insert(conversationEntity());
      conversation->setText("chatter", message.conversationId);
      conversation->setInteger("type", static_cast<int>(message.chatType));
      result.conversationCreated = true;
    }
    // The local sequence is taken even if the save fails, so stored sequences may skip numbers.
    writeMessage(*store.insert(messageEntity()), message, nextSequence_++);
    // A failed save reports a default result, with conversationCreated false too.
    if (!store.save()) return AddResult{};
    result.added = true;
    return result;
  });
}

void ConversationStore::setSendStatus(const std::string& messageId, MessageSendStatus status) {
  store_->access([&](kit::Store& store) {
    const auto row = store.findFirstByAttribute(messageEntity(), "messageId", messageId);
    if (!row) return;
    row->setInteger("status", static_cast<int>(status));
    store.saveOrKeepPending();
  });
}

std::optional<Message> ConversationStore::message(const std::string& messageId) {
  return store_->access([&](kit::Store& store) -> std::optional<Message> {
    const auto row = store.findFirstByAttribute(messageEntity(), "messageId", messageId);
    if (!row) return std::nullopt;
    return readMessage(*row);
  });
}

std::optional<Message> ConversationStore::markReadAcked(const std::string& conversationId, const std::string& messageId,
                                                        const std::string& sender) {
  return store_->access([&](kit::Store& store) -> std::optional<Message> {
    // Only a single chat's message from that sender, in that conversation, qualifies.
    const auto row = store.findFirst(messageEntity(),
                                     {"conversationId == %@ AND messageId == %@ AND sender == %@ AND chatType == %@",
                                      conversationId, messageId, sender, static_cast<int>(ChatType::single)});
    // An acked message answers nothing. The caller gets the message back only the first time it is
    // acked.
    if (!row || row->boolean("isReadAcked")) return std::nullopt;
    row->setBoolean("isReadAcked", true);
    if (!store.save()) return std::nullopt;
    return readMessage(*row);
  });
}

std::optional<Message> ConversationStore::latestMessage(const std::string& conversationId) {
  return store_->access([&](kit::Store& store) -> std::optional<Message> {
    const auto rows = store.fetch(kit::FetchRequest(messageEntity())
                                      .where({"conversationId == %@", conversationId})
                                      .sortBy(newestFirst)
                                      .limit(1));
    if (rows.empty()) return std::nullopt;
    return readMessage(*rows.front());
  });
}

std::size_t ConversationStore::unreadCount(const std::string& conversationId) {
  return store_->access([&](kit::Store& store) {
    return store.count(messageEntity(), {"conversationId == %@ AND isRead == %@", conversationId, false});
  });
}

std::size_t ConversationStore::unreadCount() {
  // This counts unread messages across all conversations.
  return store_->access([](kit::Store& store) { return store.count(messageEntity(), {"isRead == %@", false}); });
}

void ConversationStore::markAllRead(const std::string& conversationId) {
  store_->access([&](kit::Store& store) {
    const auto unread =
        store.findAll(messageEntity(), {"conversationId == %@ AND isRead == %@", conversationId, false});
    // The save is skipped when nothing changed.
    if (unread.empty()) return;
    for (const auto& row : unread) row->setBoolean("isRead", true);
    store.saveOrKeepPending();
  });
}

void ConversationStore::markRead(const std::string& conversationId, const std::string& messageId) {
  store_->access([&](kit::Store& store) {
    const auto row = store.findFirst(messageEntity(), {"conversationId == %@ AND messageId == %@ AND isRead == %@",
                                                       conversationId, messageId, false});
    if (!row) return;
    row->setBoolean("isRead", true);
    store.saveOrKeepPending();
  });
}

void ConversationStore::removeMessage(const std::string& conversationId, const std::string& messageId) {
  store_->access([&](kit::Store& store) {
    if (store.deleteAll(messageEntity(), {"conversationId == %@ AND messageId == %@", conversationId, messageId}) > 0) {
      store.saveOrKeepPending();
    }
  });
}

void ConversationStore::removeAllMessages(const std::string& conversationId) {
  store_->access([&](kit::Store& store) {
    if (store.deleteAll(messageEntity(), {"conversationId == %@", conversationId}) > 0) store.saveOrKeepPending();
  });
}

std::vector<Message> ConversationStore::messagesBefore(const std::string& conversationId, const std::string& messageId,
                                                       std::size_t count) {
  // Zero asks for nothing and answers without touching the store.
  if (count == 0) return {};
  return store_->access([&](kit::Store& store) {
    std::vector<Message> page;
    kit::Predicate older{"conversationId == %@", conversationId};
    if (!messageId.empty()) {
      const auto anchor =
          store.findFirst(messageEntity(), {"conversationId == %@ AND messageId == %@", conversationId, messageId});
      // An unknown anchor gives an empty page, not the newest messages.
      if (!anchor) return page;
      const auto timestamp = anchor->integer("timestamp");
      const auto serviceSequence = anchor->integer("serviceSequence");
      // The predicate matches rows strictly older in newestFirst order. For example, with an
      // anchor at timestamp 100, serviceSequence 7 and sequence 12, a match is timestamp 99, or
      // 100 with serviceSequence 5, or 100 and 7 with sequence 11.
      older = {
          "conversationId == %@ AND (timestamp < %@ OR (timestamp == %@ AND (serviceSequence < %@ OR "
          "(serviceSequence == %@ AND sequence < %@))))",
          conversationId,
          timestamp,
          timestamp,
          serviceSequence,
          serviceSequence,
          anchor->integer("sequence")};
    }
    const auto rows =
        store.fetch(kit::FetchRequest(messageEntity()).where(std::move(older)).sortBy(newestFirst).limit(count));
    // The fetch is reversed so the page reads oldest first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) page.push_back(readMessage(**row));
    return page;
  });
}

}  // namespace services
