#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

// Reading the feeds' server dictionaries without trusting their shape.
namespace feed_values {

// The value of `key` as the cache stores text: missing, null and "null" give "".
std::string text(const kit::Value& dictionary, std::string_view key);
// A post or record id, whether it came as a number or as its decimal text; 0 when neither.
std::int64_t id(const kit::Value& dictionary, std::string_view key = "id");
// The value of `key` when it is a non-empty dictionary, else an empty dictionary.
kit::Value dictionary(const kit::Value& dictionary, std::string_view key);
// The value of `key` when it is a list, else an empty list.
kit::Value list(const kit::Value& dictionary, std::string_view key);
// The ids of a page of server dictionaries, in page order, as a list for an IN filter.
kit::Value pageIds(const kit::Value& page);
// Stored comment texts carry the phone's emoji in place of the chat kit's codes.
std::string content(const kit::Value& dictionary);
// Now, in whole seconds, as the praise toggle stamps its rows.
std::string nowSeconds();

}  // namespace feed_values
