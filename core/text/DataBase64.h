#pragma once

#include <string>

#include "kit/foundation/Data.h"

// Base64 of the bytes, broken with "\n" after every `lineLength` characters (0: one line).
std::string base64EncodingWithLineLength(const kit::Data& data, unsigned lineLength);
