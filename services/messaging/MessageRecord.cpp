#include "services/messaging/MessageRecord.h"

#include <vector>

#include "kit/data/EntityIndex.h"

namespace services {
namespace {

// A page of history finds its anchor and the rows before it without reading the whole conversation;
// unread counts read only the unread rows.
std::vector<kit::EntityIndex> messageIndexes() {
  return {{{"conversationId", "messageId"}},
          {{"conversationId", "timestamp", "serviceSequence", "sequence"}},
          {{"isRead", "conversationId"}}};
}

}  // namespace

const kit::EntityDescription& messageEntity() {
  static const kit::EntityDescription entity("Message",
                                             {
                                                 {"messageId", kit::AttributeType::text},
                                                 {"conversationId", kit::AttributeType::text},
                                                 {"chatType", kit::AttributeType::integer32},
                                                 {"sender", kit::AttributeType::text},
                                                 {"receiver", kit::AttributeType::text},
                                                 {"bodyType", kit::AttributeType::integer32},
                                                 {"text", kit::AttributeType::text},
                                                 {"remoteUrl", kit::AttributeType::text},
                                                 {"localPath", kit::AttributeType::text},
                                                 {"latitude", kit::AttributeType::floatingPoint},
                                                 {"longitude", kit::AttributeType::floatingPoint},
                                                 {"address", kit::AttributeType::text},
                                                 {"durationSeconds", kit::AttributeType::integer32},
                                                 {"action", kit::AttributeType::text},
                                                 {"ext", kit::AttributeType::transformable},
                                                 {"timestamp", kit::AttributeType::integer64},
                                                 {"isRead", kit::AttributeType::boolean},
                                                 {"isReadAcked", kit::AttributeType::boolean},
                                                 {"status", kit::AttributeType::integer32},
                                                 {"serviceSequence", kit::AttributeType::integer64},
                                                 {"sequence", kit::AttributeType::integer64},
                                             },
                                             messageIndexes());
  return entity;
}

void writeMessage(kit::Row& row, const Message& message, std::int64_t sequence) {
  const MessageContent& content = message.content;
  row.setText("messageId", message.messageId);
  row.setText("conversationId", message.conversationId);
  row.setInteger("chatType", static_cast<int>(message.chatType));
  row.setText("sender", message.from);
  row.setText("receiver", message.to);
  row.setInteger("bodyType", static_cast<int>(content.bodyType));
  row.setText("text", content.text);
  row.setText("remoteUrl", content.remoteUrl);
  row.setText("localPath", content.localPath);
  row.setReal("latitude", content.latitude);
  row.setReal("longitude", content.longitude);
  row.setText("address", content.address);
  row.setInteger("durationSeconds", content.durationSeconds);
  row.setText("action", content.action);
  row.setValue("ext", content.ext);
  row.setInteger("timestamp", message.timestamp);
  row.setBoolean("isRead", message.isRead);
  row.setBoolean("isReadAcked", message.isReadAcked);
  row.setInteger("status", static_cast<int>(message.status));
  row.setInteger("serviceSequence", message.serviceSequence);
  row.setInteger("sequence", sequence);
}

Message readMessage(const kit::Row& row) {
  Message message;
  message.messageId = row.text("messageId");
  message.conversationId = row.text("conversationId");
  message.chatType = static_cast<ChatType>(row.integer("chatType"));
  message.from = row.text("sender");
  message.to = row.text("receiver");
  message.content.bodyType = static_cast<MessageBodyType>(row.integer("bodyType"));
  message.content.text = row.text("text");
  message.content.remoteUrl = row.text("remoteUrl");
  message.content.localPath = row.text("localPath");
  message.content.latitude = row.real("latitude");
  message.content.longitude = row.real("longitude");
  message.content.address = row.text("address");
  message.content.durationSeconds = static_cast<int>(row.integer("durationSeconds"));
  message.content.action = row.text("action");
  message.content.ext = row.value("ext");
  message.timestamp = row.integer("timestamp");
  message.serviceSequence = row.integer("serviceSequence");
  message.isRead = row.boolean("isRead");
  message.isReadAcked = row.boolean("isReadAcked");
  message.status = static_cast<MessageSendStatus>(row.integer("status"));
  return message;
}

}  // namespace services
