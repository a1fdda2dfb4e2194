#include "services/messaging/MessagingError.h"

namespace services {
namespace {

// Shown to the user as they are (the login screen toasts them).
const char* descriptionOf(MessagingErrorCode code) {
  switch (code) {
    case MessagingErrorCode::invalidAppKey: return "消息服务的应用标识无效";
    case MessagingErrorCode::invalidUserName: return "消息账号无效";
    case MessagingErrorCode::authenticationFailed: return "消息账号或密码错误";
    case MessagingErrorCode::reservedUserName: return "该消息账号为系统保留";
    case MessagingErrorCode::notLoggedIn: return "尚未登录消息服务";
    case MessagingErrorCode::localStoreUnavailable: return "本地消息记录无法打开";
    case MessagingErrorCode::recipientNotFound: return "接收者不存在";
    case MessagingErrorCode::groupNotFound: return "群组不存在";
    case MessagingErrorCode::notGroupMember: return "你不是该群组的成员";
    case MessagingErrorCode::unsupportedChatType: return "不支持的会话类型";
    case MessagingErrorCode::invalidMessage: return "消息内容无效";
    case MessagingErrorCode::serviceUnavailable: return "无法连接消息服务器";
  }
  return "消息服务出错";
}

}  // namespace

MessagingError MessagingError::make(MessagingErrorCode code) { return MessagingError{code, descriptionOf(code)}; }

}  // namespace services
