#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "services/messaging/MessagingTypes.h"

namespace services {

// What the sender wrote: the body of one kind and the extension dictionary that travels with it.
// Only the fields of the body's kind are used.
struct MessageContent {
  MessageBodyType bodyType = MessageBodyType::text;
  std::string text;         // Text
  std::string remoteUrl;    // Image, Video, Voice, File: where the service keeps the file
  std::string localPath;    // Image, Video, Voice, File: the file on this device
  double latitude = 0;      // Location
  double longitude = 0;     // Location
  std::string address;      // Location
  int durationSeconds = 0;  // Voice, Video
  std::string action;       // Command
  kit::Value ext;           // a dictionary, or null for none

  // An empty text is allowed: an animated emotion travels as an empty text with its extension.
  static MessageContent makeText(std::string text, kit::Value ext = {});
  static MessageContent makeImage(std::string localPath, std::string remoteUrl = {}, kit::Value ext = {});
  static MessageContent makeVoice(std::string localPath, int durationSeconds, kit::Value ext = {});
  static MessageContent makeLocation(double latitude, double longitude, std::string address, kit::Value ext = {});
  static MessageContent makeCommand(std::string action, kit::Value ext = {});

  // Whether the body is of a kind that carries a file (image, video, voice, file).
  bool carriesFile() const;

  // Whether the fields its kind needs are there: a file for files, a coordinate on the globe, an
  // action for commands, a dictionary (or nothing) as extension.
  bool isValid() const;

  bool operator==(const MessageContent&) const = default;
};

}  // namespace services
