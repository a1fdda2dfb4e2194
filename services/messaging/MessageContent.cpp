#include "services/messaging/MessageContent.h"

#include <cmath>
#include <utility>

namespace services {

MessageContent MessageContent::makeText(std::string text, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::Text;
  content.text = std::move(text);
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeImage(std::string localPath, std::string remoteUrl, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::Image;
  content.localPath = std::move(localPath);
  content.remoteUrl = std::move(remoteUrl);
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeVoice(std::string localPath, int durationSeconds, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::Voice;
  content.localPath = std::move(localPath);
  content.durationSeconds = durationSeconds;
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeLocation(double latitude, double longitude, std::string address, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::Location;
  content.latitude = latitude;
  content.longitude = longitude;
  content.address = std::move(address);
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeCommand(std::string action, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::Command;
  content.action = std::move(action);
  content.ext = std::move(ext);
  return content;
}

bool MessageContent::isValid() const {
  if (!ext.is_null() && !ext.is_object()) return false;
  switch (bodyType) {
    case MessageBodyType::Text: return true;
    case MessageBodyType::Image:
    case MessageBodyType::Video:
    case MessageBodyType::Voice:
    case MessageBodyType::File: return !(localPath.empty() && remoteUrl.empty()) && durationSeconds >= 0;
    case MessageBodyType::Location:
      return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
             std::abs(longitude) <= 180;
    case MessageBodyType::Command: return !action.empty();
  }
  return false;
}

}  // namespace services
