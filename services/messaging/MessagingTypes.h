#pragma once

namespace services {

// The kinds of conversation; the numbers are the ones stored and sent.
enum class ChatType { Single = 0, Group = 1, ChatRoom = 2 };

// What a message carries; the numbers are the ones stored and sent.
enum class MessageBodyType { Text = 1, Image = 2, Video = 3, Location = 4, Voice = 5, File = 6, Command = 7 };

// Where an outgoing message stands; received messages are always Successful.
enum class MessageSendStatus { Pending = 0, Delivering = 1, Successful = 2, Failure = 3 };

enum class ConnectionState { Connected, Disconnected };

}  // namespace services
