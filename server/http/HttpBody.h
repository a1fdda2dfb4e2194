#pragma once

#include <cstdint>
#include <string>

#include <httplib.h>

namespace school {

enum class BodyRead { complete, tooLarge, broken };

// Whether the request's declared length is above limitBytes (or beyond any number).
bool declaresMoreThan(const httplib::Request& request, std::uint64_t limitBytes);

// Reads a request body through the content reader (so form bodies above cpp-httplib's 8 KB
// limit arrive whole), stopping once it would pass limitBytes; a declared length above the
// limit is refused before anything is read.
BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::uint64_t limitBytes,
                  std::string& body);

}  // namespace school
