#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace school {

// Named text values of a request: an "application/x-www-form-urlencoded" body or a query.
using FormFields = std::map<std::string, std::string>;

// Decodes "a=1&b=%E4%BD%A0" ("+" is a blank); a later pair replaces an earlier one of the same
// name. Answers nothing for text that is not valid form encoding (a broken "%" escape, a pair
// without a name, bytes that are not UTF-8).
std::optional<FormFields> parseForm(std::string_view text);

// Decodes the "%" escapes of a URL's path ("+" stays itself); nothing for a broken escape.
std::optional<std::string> decodeUrlPath(std::string_view path);

// The name of the first field whose name or value holds a control character other than tab and
// newline (a NUL would cut a signed text short), or nothing.
std::optional<std::string> fieldWithControlCharacter(const FormFields& fields);

// The value of a field, or the empty text when it is absent.
const std::string& fieldOf(const FormFields& fields, const std::string& name);

}  // namespace school
