#include "services/messaging/MessageContent.h"

#include <cmath>
#include <utility>

namespace services {

MessageContent MessageContent::makeText(std::string text, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::text;
  content.text = std::move(text);
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeImage(std::string localPath, std::string remoteUrl, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::image;
  content.localPath = std::move(localPath);
  content.remoteUrl = std::move(remoteUrl);
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeVoice(std::string localPath, int durationSeconds, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::voice;
  content.localPath = std::move(localPath);
  content.durationSeconds = durationSeconds;
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeLocation(double latitude, double longitude, std::string address, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::location;
  content.latitude = latitude;
  content.longitude = longitude;
  content.address = std::move(address);
  content.ext = std::move(ext);
  return content;
}

MessageContent MessageContent::makeCommand(std::string action, kit::Value ext) {
  MessageContent content;
  content.bodyType = MessageBodyType::command;
  content.action = std::move(action);
  content.ext = std::move(ext);
  return content;
}

bool MessageContent::carriesFile() const {
  return bodyType == MessageBodyType::image || bodyType == MessageBodyType::video ||
         bodyType == MessageBodyType::voice || bodyType == MessageBodyType::file;
}

bool MessageContent::isValid() const {
  if (!ext.is_null() && !ext.is_object()) return false;
  switch (bodyType) {
    case MessageBodyType::text: return true;
    case MessageBodyType::image:
    case MessageBodyType::video:
    case MessageBodyType::voice:
    case MessageBodyType::file: return !(localPath.empty() && remoteUrl.empty()) && durationSeconds >= 0;
    case MessageBodyType::location:
      return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
             std::abs(longitude) <= 180;
    case MessageBodyType::command: return !action.empty();
  }
  return false;
}

}  // namespace services
