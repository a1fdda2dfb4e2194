#pragma once

#include <memory>
#include <string>

namespace kit {

class Database;

// Opens the store file at `path` ready for use: WAL journal, the store format's version in a new
// file's user_version, which the file's owner may count on for its own schema. A file that exists
// but cannot be read as a store is moved aside (renamed with a ".corrupt-<time>" suffix, its
// journal with it) and a new empty file takes its place. nullptr when not even a new file can be
// made there; every failure is logged.
std::unique_ptr<Database> openStoreFile(const std::string& path);

}  // namespace kit
