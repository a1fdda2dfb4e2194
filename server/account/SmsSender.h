#pragma once

#include <functional>
#include <string>

namespace school {

// Delivers a text message to a phone. There is no SMS here: the service writes it to its log.
using SmsSender = std::function<void(const std::string& tel, const std::string& message)>;

}  // namespace school
