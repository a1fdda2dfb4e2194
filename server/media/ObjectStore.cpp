/*
 * Serves the object store's PUT route as a streaming upload. accept checks everything the request
 * head carries and only then opens an IncomingMedia and hands it to an ObjectUpload, which
 * receives the body part by part. The order is needed: bucket, key, credential, login and upload
 * right are checked before any file is made. The signature covers the body's digest, so it can be
 * checked only in finish, once every part has gone through the digest. Every answer, refusal or
 * success, passes through LoggedRequest, which records it with its status as it is made.
 */
#include "server/media/ObjectStore.h"

#include <chrono>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Digest.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"
#include "server/account/SessionBook.h"
#include "server/http/HttpRouter.h"
#include "server/media/IncomingMedia.h"
#include "server/media/MediaFolder.h"
#include "server/media/UploadRights.h"
#include "server/routing/HttpPattern.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

// The store's refusals are in its own protocol's words, not the service's envelope.
HttpRefusal storeRefusal(int status, const std::string& code, const std::string& message) {
  return HttpRefusal::text(status, "application/json", kit::Value{{"code", code}, {"message", message}}.dump());
}

HttpRefusal storeRefusal(ObjectStoreAuth::Verdict verdict) {
  switch (verdict) {
    case ObjectStoreAuth::Verdict::missing: return storeRefusal(403, "AccessDenied", "the request is not signed");
    case ObjectStoreAuth::Verdict::unknownKey: return storeRefusal(403, "InvalidAccessKeyId", "unknown access key id");
    case ObjectStoreAuth::Verdict::expired:
      return storeRefusal(403, "ExpiredToken", "the upload credential has expired");
    case ObjectStoreAuth::Verdict::skewed:
      return storeRefusal(403, "RequestTimeTooSkewed", "the request time is too far from the server's");
    case ObjectStoreAuth::Verdict::badSignature:
    // The signature refusal after the switch also covers accepted. accept calls this overload only
    // for a verdict that is not accepted, and finish calls it with badSignature.
    case ObjectStoreAuth::Verdict::accepted: break;
  }
  return storeRefusal(403, "SignatureDoesNotMatch", "the signature does not match");
}

HttpRefusal loginEnded() {
  return storeRefusal(403, "InvalidAccessKeyId", "the login the credential was given to has ended");
}

HttpRefusal objectTooLarge() {
  return storeRefusal(413, "EntityTooLarge", "the object is larger than the upload limit");
}
HttpRefusal objectNotStored() { return storeRefusal(500, "InternalError", "the object could not be stored"); }

// Where a request is logged once it is answered.
struct LoggedRequest {
  const RequestLog& log;
  std::string method;
  std::string path;
  // The start time is taken when the head is accepted, so the logged duration includes the body's
  // transfer.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  // An HttpResponse or an HttpRefusal.
  template <class Answer>
  Answer answered(Answer answer) const {
    log.record(method, path, answer.status, started);
    return answer;
  }
};

// One object's body on its way to its file, its digest taken as it goes; the signature over the
// digest is checked, and the file put in place, once the body is whole.
class ObjectUpload final : public HttpUpload {
 public:
  struct Target {
    std::string bucket;
    std::string key;
    std::string date;
    ObjectStoreAuth::Claim claim;
  };

  ObjectUpload(LoggedRequest request, Target target, IncomingMedia incoming, std::uint64_t limitBytes)
      : request_(std::move(request)),
        target_(std::move(target)),
        incoming_(std::move(incoming)),
        limitBytes_(limitBytes) {}

  kit::Result<void, HttpRefusal> take(std::string_view part) override {
    // The check comes before the append, so the file never grows past the limit. With a 10 MB
    // limit and 9.9 MB already stored, a 200 KB part is refused. The refused file is never
    // committed, and IncomingMedia removes it.
    if (incoming_.size() + part.size() > limitBytes_) return kit::failure(request_.answered(objectTooLarge()));
    // The digest covers exactly the bytes appended, in order. This is what finish checks the
    // signature against.
    digest_.update(part);
    const auto appended = incoming_.append(part);
    if (appended) return {};
    kit::log("object store: ", appended.error().description);
    return kit::failure(request_.answered(objectNotStored()));
  }

  HttpResponse finish() override {
    if (!ObjectStoreAuth::signs(target_.claim, target_.bucket, target_.key, target_.date, digest_.finishHex())) {
      return request_.answered(storeRefusal(ObjectStoreAuth::Verdict::badSignature).response());
    }
    // Commit happens only after the signature holds, so a body that does not match never replaces
    // the key's existing file.
    if (const auto committed = incoming_.commit(); !committed) {
      kit::log("object store: ", committed.error().description);
      return request_.answered(objectNotStored().response());
    }
    return request_.answered(HttpResponse::text(200, "application/json",
                                                kit::Value{{"key", target_.key}, {"size", incoming_.size()}}.dump()));
  }

 private:
  LoggedRequest request_;
  Target target_;
  IncomingMedia incoming_;
  std::uint64_t limitBytes_;
  kit::Sha256 digest_;
};

}  // namespace

ObjectStore::ObjectStore(Options options, const UploadCredentials& credentials, const SessionBook& sessions,
                         MediaFolder& media, const kit::Clock& clock, const RequestLog& log)
    : options_(std::move(options)), auth_(credentials), sessions_(sessions), media_(media), clock_(clock), log_(log) {}

void ObjectStore::install(HttpRouter& http) const {
  // Each PUT under the prefix is answered by accept from its head alone, before any body bytes are
  // read.
  http.addUpload(
      "PUT", literalPattern(options_.prefix) + "/{*}",
      [this](const HttpRequest& head) -> std::optional<kit::Result<std::unique_ptr<HttpUpload>, HttpRefusal>> {
        return accept(head);
      });
}

kit::Result<std::unique_ptr<HttpUpload>, HttpRefusal> ObjectStore::accept(const HttpRequest& head) const {
  const LoggedRequest request{log_, head.method, head.matches.at(0)};
  // The matched path starts with the prefix and a "/", which are dropped. "/oss/b/x/y.jpg" with
  // prefix "/oss" gives bucket "b" and key "x/y.jpg". A path with no further "/" gives an empty
  // key, which is refused below.
  const std::string rest = request.path.substr(options_.prefix.size() + 1);
  const auto slash = rest.find('/');
  ObjectUpload::Target target{rest.substr(0, slash),
                              slash == std::string::npos ? "" : rest.substr(slash + 1),
                              head.header("x-pomaru-date"),
                              {}};
  // The bucket is checked before the key, so a wrong bucket gets 404 even when the key is invalid.
  if (target.bucket != options_.bucket) {
    return kit::failure(request.answered(storeRefusal(404, "NoSuchBucket", "no bucket of that name")));
  }
  if (!MediaFolder::isValidKey(target.key)) {
    return kit::failure(request.answered(storeRefusal(400, "InvalidObjectName", "the object key is not valid")));
  }
  const double now = clock_.now();
  // Only the head is checked here. The holder's secret and the given signature ride in the claim
  // until finish.
  target.claim = auth_.claimOf(head.header("Authorization"), target.date, now);
  if (target.claim.verdict != ObjectStoreAuth::Verdict::accepted) {
    return kit::failure(request.answered(storeRefusal(target.claim.verdict)));
  }
  // The login must still be live when the head arrives; it is not checked again when the body
  // ends.
  if (sessions_.findHashed(target.claim.loginTokenHash, now).status != SessionBook::Status::live) {
    return kit::failure(request.answered(loginEnded()));
  }
  if (!mayUpload(target.key, target.claim.account)) {
    return kit::failure(request.answered(storeRefusal(403, "AccessDenied", "the key is not one this login may write")));
  }
  // The temporary file is created only now, after every refusal that needs no storage. If it
  // cannot be opened, the request gets a 500 before any body is read.
  auto incoming = IncomingMedia::open(media_, target.key);
  if (!incoming) {
    kit::log("object store: ", incoming.error().description);
    return kit::failure(request.answered(objectNotStored()));
  }
  return std::unique_ptr<HttpUpload>(
      std::make_unique<ObjectUpload>(request, std::move(target), std::move(*incoming), options_.uploadLimitBytes));
}

}  // namespace school
