#include "services/objectstore/ObjectName.h"

#include "services/ObjectStoreError.h"

namespace services {
namespace {

NameCheck checkPart(std::string_view part) {
  if (part.empty()) return kit::failure("it has an empty part");
  if (part == "." || part == "..") return kit::failure("it has a \".\" or \"..\" part");
  return {};
}

NameCheck checkCharacters(std::string_view name) {
  for (char c : name) {
    if (c == '\\') return kit::failure("it contains a backslash");
    if (c == '\0') return kit::failure("it contains a NUL character");
  }
  return {};
}

}  // namespace

NameCheck checkObjectKey(std::string_view key) {
  if (key.empty()) return kit::failure("it is empty");
  if (key.front() == '/') return kit::failure("it is an absolute path");
  if (auto characters = checkCharacters(key); !characters) return characters;
  for (std::size_t start = 0;;) {
    const std::size_t end = key.find('/', start);
    if (auto part = checkPart(key.substr(start, end == std::string_view::npos ? end : end - start)); !part) {
      return part;
    }
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

NameCheck checkBucketName(std::string_view bucket) {
  if (bucket.find('/') != std::string_view::npos) return kit::failure("it contains a slash");
  if (auto characters = checkCharacters(bucket); !characters) return characters;
  return checkPart(bucket);
}

kit::Result<void> checkObjectNames(std::string_view bucket, std::string_view key) {
  if (const auto named = checkBucketName(bucket); !named) {
    return kit::failure(objectStoreError(ObjectStoreErrorCode::invalidBucketName,
                                         "The bucket name is not valid: " + named.error() + "."));
  }
  if (const auto named = checkObjectKey(key); !named) {
    return kit::failure(objectStoreError(ObjectStoreErrorCode::invalidObjectKey,
                                         "The object key is not valid: " + named.error() + "."));
  }
  return {};
}

}  // namespace services
