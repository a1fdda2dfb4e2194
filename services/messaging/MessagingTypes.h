#pragma once

namespace services {

// The kinds of conversation; the numbers are the ones stored and sent.
enum class ChatType { single = 0, group = 1, chatRoom = 2 };

// What a message carries; the numbers are the ones stored and sent.
enum class MessageBodyType { text = 1, image = 2, video = 3, location = 4, voice = 5, file = 6, command = 7 };

// Where an outgoing message stands; received messages are always Successful.
enum class MessageSendStatus { pending = 0, delivering = 1, successful = 2, failure = 3 };

enum class ConnectionState { connected, disconnected };

}  // namespace services
