/*
 * Maps a messaging user name to one of three fixed system senders by a linear scan of a constant
 * table; any other name gives nullptr.
 */
#include "chat/conversations/ReservedSenders.h"

#include <array>

namespace {

constexpr std::array<ReservedSender, 3> kReservedSenders{{
    {"admin", "系统消息", "msg_setting"},
    {"kindergarten", "园区消息", "msg_home"},
    {"user", "我的消息", "msg_user"},
}};

}  // namespace

const ReservedSender* ReservedSender::find(const std::string& userName) {
  for (const auto& sender : kReservedSenders) {
    if (userName == sender.id) return &sender;
  }
  return nullptr;
}
