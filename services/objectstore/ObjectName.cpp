#include "services/objectstore/ObjectName.h"

#include "services/ObjectStoreError.h"

namespace services {
namespace {

std::optional<std::string> partProblem(std::string_view part) {
  if (part.empty()) return "it has an empty part";
  if (part == "." || part == "..") return "it has a \".\" or \"..\" part";
  return std::nullopt;
}

std::optional<std::string> characterProblem(std::string_view name) {
  for (char c : name) {
    if (c == '\\') return "it contains a backslash";
    if (c == '\0') return "it contains a NUL character";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> objectKeyProblem(std::string_view key) {
  if (key.empty()) return "it is empty";
  if (key.front() == '/') return "it is an absolute path";
  if (auto problem = characterProblem(key)) return problem;
  for (std::size_t start = 0;;) {
    const std::size_t end = key.find('/', start);
    if (auto problem = partProblem(key.substr(start, end == std::string_view::npos ? end : end - start))) {
      return problem;
    }
    if (end == std::string_view::npos) return std::nullopt;
    start = end + 1;
  }
}

std::optional<std::string> bucketNameProblem(std::string_view bucket) {
  if (bucket.find('/') != std::string_view::npos) return "it contains a slash";
  if (auto problem = characterProblem(bucket)) return problem;
  return partProblem(bucket);
}

kit::Result<void> checkObjectNames(std::string_view bucket, std::string_view key) {
  if (auto problem = bucketNameProblem(bucket)) {
    return kit::failure(
        objectStoreError(ObjectStoreErrorCode::invalidBucketName, "The bucket name is not valid: " + *problem + "."));
  }
  if (auto problem = objectKeyProblem(key)) {
    return kit::failure(
        objectStoreError(ObjectStoreErrorCode::invalidObjectKey, "The object key is not valid: " + *problem + "."));
  }
  return {};
}

}  // namespace services
