/*
 * Checks bucket names and object keys before anything is stored. A key is split on "/" and every
 * part must be non-empty and neither "." nor ".."; a bucket is a single such part; neither may
 * hold a backslash or NUL.
 */
#include "services/objectstore/ObjectName.h"

#include <string>

#include "services/ObjectStoreError.h"

namespace services {
namespace {

using enum ObjectStoreErrorCode;

// Refuses a key or a bucket name for `fault`, told within a sentence ("it is empty").
kit::Failure<kit::Error> refused(ObjectStoreErrorCode code, std::string_view fault) {
  // Only the two name codes reach here; any code but invalidObjectKey is told as a bucket name.
  const char* name = code == invalidObjectKey ? "The object key" : "The bucket name";
  return kit::failure(objectStoreError(code, std::string(name) + " is not valid: " + std::string(fault) + "."));
}

kit::Result<void> checkPart(std::string_view part, ObjectStoreErrorCode code) {
  if (part.empty()) return refused(code, "it has an empty part");
  if (part == "." || part == "..") return refused(code, "it has a \".\" or \"..\" part");
  return {};
}

kit::Result<void> checkCharacters(std::string_view name, ObjectStoreErrorCode code) {
  for (char c : name) {
    if (c == '\\') return refused(code, "it contains a backslash");
    if (c == '\0') return refused(code, "it contains a NUL character");
  }
  return {};
}

}  // namespace

kit::Result<void> checkObjectKey(std::string_view key) {
  if (key.empty()) return refused(invalidObjectKey, "it is empty");
  if (key.front() == '/') return refused(invalidObjectKey, "it is an absolute path");
  KIT_TRY(checkCharacters(key, invalidObjectKey));
  for (std::size_t start = 0;;) {
    const std::size_t end = key.find('/', start);
    // The part runs to the next slash, or, with npos as its length, to the key's end; "a//b" fails
    // at its empty middle part and "a/" at its empty last one.
    KIT_TRY(checkPart(key.substr(start, end == std::string_view::npos ? end : end - start), invalidObjectKey));
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

kit::Result<void> checkBucketName(std::string_view bucket) {
  if (bucket.find('/') != std::string_view::npos) return refused(invalidBucketName, "it contains a slash");
  KIT_TRY(checkCharacters(bucket, invalidBucketName));
  // An empty bucket is refused here, as having an empty part.
  return checkPart(bucket, invalidBucketName);
}

kit::Result<void> checkObjectNames(std::string_view bucket, std::string_view key) {
  KIT_TRY(checkBucketName(bucket));
  return checkObjectKey(key);
}

}  // namespace services
