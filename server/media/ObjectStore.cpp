#include "server/media/ObjectStore.h"

#include <chrono>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Digest.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"
#include "server/http/HttpBody.h"
#include "server/media/IncomingMedia.h"
#include "server/media/MediaFolder.h"
#include "server/media/UploadRights.h"
#include "server/routing/HttpPattern.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

void answer(httplib::Response& response, int status, const std::string& code, const std::string& message) {
  response.status = status;
  response.set_content(kit::Value{{"code", code}, {"message", message}}.dump(), "application/json");
}

void refuse(httplib::Response& response, ObjectStoreAuth::Verdict verdict) {
  switch (verdict) {
    case ObjectStoreAuth::Verdict::missing: return answer(response, 403, "AccessDenied", "the request is not signed");
    case ObjectStoreAuth::Verdict::unknownKey:
      return answer(response, 403, "InvalidAccessKeyId", "unknown access key id");
    case ObjectStoreAuth::Verdict::expired:
      return answer(response, 403, "ExpiredToken", "the upload credential has expired");
    case ObjectStoreAuth::Verdict::skewed:
      return answer(response, 403, "RequestTimeTooSkewed", "the request time is too far from the server's");
    case ObjectStoreAuth::Verdict::badSignature:
      return answer(response, 403, "SignatureDoesNotMatch", "the signature does not match");
    case ObjectStoreAuth::Verdict::accepted: break;
  }
}

}  // namespace

ObjectStore::ObjectStore(Options options, const UploadCredentials& credentials, MediaFolder& media,
                         const kit::Clock& clock, const RequestLog& log)
    : options_(std::move(options)), auth_(credentials), media_(media), clock_(clock), log_(log) {}

void ObjectStore::install(httplib::Server& server) {
  server.Put(
      literalPattern(options_.prefix) + "/.*",
      [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
        const auto started = std::chrono::steady_clock::now();
        put(request, response, reader);
        log_.record(request.method, request.path, response.status, started);
      });
}

void ObjectStore::put(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader) {
  // A refusal before the whole body is read leaves the rest of it on the connection, where it would
  // be taken for the next request: the connection ends with the answer unless the body was read.
  response.set_header("Connection", "close");
  const std::string rest = request.path.substr(options_.prefix.size() + 1);
  const auto slash = rest.find('/');
  const std::string bucket = rest.substr(0, slash);
  const std::string key = slash == std::string::npos ? "" : rest.substr(slash + 1);
  if (bucket != options_.bucket) return answer(response, 404, "NoSuchBucket", "no bucket of that name");
  if (!MediaFolder::isValidKey(key)) return answer(response, 400, "InvalidObjectName", "the object key is not valid");

  const std::string date = request.get_header_value("x-pomaru-date");
  const auto claim = auth_.claimOf(request.get_header_value("Authorization"), date, clock_.now());
  if (claim.verdict != ObjectStoreAuth::Verdict::accepted) return refuse(response, claim.verdict);
  if (!mayUpload(key, claim.account)) {
    return answer(response, 403, "AccessDenied", "the key is not one this login may write");
  }
  if (declaresMoreThan(request, options_.uploadLimitBytes)) {
    return answer(response, 413, "EntityTooLarge", "the object is larger than the upload limit");
  }

  std::error_code error;
  auto incoming = IncomingMedia::open(media_, key, error);
  if (!incoming) {
    kit::log("object store: cannot receive ", key, ": ", error.message());
    return answer(response, 500, "InternalError", "the object could not be stored");
  }
  kit::Sha256 digest;
  bool tooLarge = false;
  bool written = true;
  const bool read = reader([&](const char* data, std::size_t length) {
    if (incoming->size() + length > options_.uploadLimitBytes) {
      tooLarge = true;
      return false;
    }
    digest.update({data, length});
    written = incoming->append({data, length});
    return written;
  });
  if (tooLarge) return answer(response, 413, "EntityTooLarge", "the object is larger than the upload limit");
  if (!written) {
    kit::log("object store: cannot write ", key);
    return answer(response, 500, "InternalError", "the object could not be stored");
  }
  if (!read) return answer(response, 400, "IncompleteBody", "the body could not be read");
  response.headers.erase("Connection");
  if (!ObjectStoreAuth::signs(claim, bucket, key, date, digest.finishHex())) {
    return refuse(response, ObjectStoreAuth::Verdict::badSignature);
  }
  if (const auto failed = incoming->commit()) {
    kit::log("object store: cannot write ", key, ": ", failed.message());
    return answer(response, 500, "InternalError", "the object could not be stored");
  }
  response.status = 200;
  response.set_content(kit::Value{{"key", key}, {"size", incoming->size()}}.dump(), "application/json");
}

}  // namespace school
