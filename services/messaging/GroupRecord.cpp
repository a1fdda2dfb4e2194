#include "services/messaging/GroupRecord.h"

namespace services {

const kit::EntityDescription& groupEntity() {
  static const kit::EntityDescription entity("MessagingGroup", {
                                                                   {"groupId", kit::AttributeType::text},
                                                                   {"subject", kit::AttributeType::text},
                                                                   {"owner", kit::AttributeType::text},
                                                                   {"members", kit::AttributeType::transformable},
                                                               });
  return entity;
}

void writeGroup(kit::Row& row, const Group& group) {
  row.setText("groupId", group.groupId);
  row.setText("subject", group.subject);
  row.setText("owner", group.owner);
  row.setValue("members", kit::Value(group.members));
}

Group readGroup(const kit::Row& row) {
  Group group;
  group.groupId = row.text("groupId");
  group.subject = row.text("subject");
  group.owner = row.text("owner");
  const kit::Value members = row.value("members");
  if (members.is_array()) {
    for (const auto& member : members) {
      if (member.is_string()) group.members.push_back(member.get<std::string>());
    }
  }
  return group;
}

}  // namespace services
