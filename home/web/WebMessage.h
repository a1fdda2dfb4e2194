#pragma once

#include <string>

// A system message the web viewer shows: when it came, over its body.
struct WebMessage {
  std::string time;     // plain text
  std::string content;  // HTML
};
