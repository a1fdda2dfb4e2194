#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "kit/foundation/Result.h"
#include "server/home/HomeSeed.h"
#include "server/routing/RequestLog.h"
#include "server/SchoolSettings.h"
#include "server/account/SmsSender.h"
#include "server/relay/DemoMessages.h"

namespace kit {
class Clock;
}

namespace school {

class AccessGuard;
class ApiEndpoint;
class ApiRouter;
class AppRoutes;
class CameraCatalog;
class CameraCloudHost;
class CloudTokenBook;
class CircleBook;
class ChatgroupRoutes;
class CircleRoutes;
class GrowBook;
class GrowRoutes;
class ProfileRoutes;
class UserDetailRoutes;
class ConnectionGate;
class HomeRoutes;
class CourseBook;
class CourseRoutes;
class ImageHost;
class LiveRoutes;
class LoginRoutes;
class MailboxBook;
class MailboxRoutes;
class MoreRoutes;
class FeedbackBook;
class MediaFolder;
class MediaLinks;
class MessagingRoutes;
class FriendBook;
class FriendRoutes;
class FriendRequestBook;
class FriendshipChanges;
class FriendRequestRoutes;
class LabelBook;
class LabelRoutes;
class NoticeBook;
class NoticeRoutes;
class ObjectStore;
class PageHost;
class Relay;
class RemindRoutes;
class RelayEndpoint;
class RequestSigner;
class SchoolDatabase;
class SchoolStore;
class SessionBook;
class SignBook;
class SignRoutes;
class SmsCodeBook;
class UploadCredentials;
class UploadRoutes;
class UserRoutes;
class WorkerServer;

// The local school service: the API, the image host, the object store and the messaging relay on
// one loopback port, serving a data folder ("school.sqlite", "relay.sqlite", "media/",
// "thumbnails/") that it seeds on first start.
class SchoolService {
 public:
  struct Options {
    SchoolSettings settings;
    std::filesystem::path dataFolder;
    std::filesystem::path seedFile = defaultSeedFile();
    std::shared_ptr<kit::Clock> clock;  // the system clock when not given
    RequestLog::Sink log;               // the process log when not given
    SmsSender sms;                      // the process log when not given
    bool demoMessages = false;          // a new data folder starts with the seed's system messages
  };

  // The demo data kept with the sources.
  static std::filesystem::path defaultSeedFile();

  // Opens (and on first start seeds) the data folder, or says why it cannot.
  static kit::Result<std::unique_ptr<SchoolService>> create(Options options);
  ~SchoolService();
  SchoolService(const SchoolService&) = delete;
  SchoolService& operator=(const SchoolService&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one) through the gate, on threads of its own;
  // answers the port. The camera cloud listens on its settings' port, or on a free one too when
  // `port` is 0.
  std::optional<int> start(int port);
  // The camera cloud's port once started; none without a cloud.
  std::optional<int> cameraCloudPort() const { return cameraCloudPort_; }
  void stop();
  // Waits until the demo photos and videos drawn after opening are written (a template of test data).
  void waitForDemoMedia() {
    if (demoVideos_.joinable()) demoVideos_.join();
  }

  // The messaging relay, for the service's own messages (Relay::sendSystemMessage); nullptr when
  // the settings have none.
  Relay* relay() const { return relay_.get(); }

 private:
  explicit SchoolService(Options options);
  kit::Result<void> openData();
  // The books of the subsystems that keep files and demo seeds of their own, also when the main seed
  // cannot be read.
  kit::Result<void> openSubsystemData();
  // The notices keep a file of their own; a new one gets the demo notices, dated from today.
  kit::Result<void> openNotices();
  // The friendships keep a file of their own; a new one gets the seed's "friends.json", if any.
  kit::Result<void> openFriends();
  // The friend requests too; a new file gets the seed's "friend_requests.json", if any.
  kit::Result<void> openFriendRequests();
  // The friend labels too; a new one gets the seed's "labels.json", if any.
  kit::Result<void> openLabels();
  // The cameras of the live video, from the seed's "live.json"; none when it has no such file.
  kit::Result<void> openCameras();
  // The letters and reminders keep a file of their own; a new one gets the demo ones.
  kit::Result<void> openMailbox();
  // The circles too; a new file gets the demo circles.
  kit::Result<void> openCircles();
  kit::Result<void> openHomeSeed(bool firstStart);
  // Marks a data folder whose demo messages have not yet gone out.
  std::filesystem::path demoMessagesPendingFile() const;
  std::filesystem::path pagesFolder() const;
  // The school week keeps a file of its own too; a new one gets the demo weeks and tasks.
  kit::Result<void> openCourses();
  // The growth records too; a new file gets the demo records.
  kit::Result<void> openGrowth();
  kit::Result<void> openProfiles();
  void installRoutes();
  void configureWorkers(WorkerServer& server, std::size_t threads);

  Options options_;
  RequestLog log_;
  // Declared before the books that keep their tables in it, so that it closes after them.
  std::unique_ptr<SchoolDatabase> database_;
  std::unique_ptr<SchoolStore> store_;
  std::unique_ptr<NoticeBook> notices_;
  std::unique_ptr<FriendBook> friends_;
  std::unique_ptr<FriendRequestBook> friendRequests_;
  std::unique_ptr<LabelBook> labels_;
  std::unique_ptr<FriendshipChanges> friendshipChanges_;
  std::unique_ptr<SignBook> signs_;
  std::unique_ptr<CameraCatalog> cameras_;
  std::unique_ptr<CloudTokenBook> cloudTokens_;
  std::unique_ptr<MailboxBook> mailbox_;
  std::unique_ptr<CircleBook> circles_;
  std::unique_ptr<CourseBook> courses_;
  std::unique_ptr<GrowBook> grows_;
  std::unique_ptr<RequestSigner> signer_;
  std::unique_ptr<SessionBook> sessions_;
  std::unique_ptr<SmsCodeBook> codes_;
  std::unique_ptr<AccessGuard> guard_;
  std::unique_ptr<ApiRouter> router_;
  std::unique_ptr<MediaFolder> media_;
  std::unique_ptr<MediaFolder> thumbnails_;
  // Signed with the service's own key: the logins' upload rights and the links of children's photos.
  std::unique_ptr<UploadCredentials> uploadCredentials_;
  std::unique_ptr<MediaLinks> mediaLinks_;
  std::unique_ptr<UploadRoutes> uploadRoutes_;
  std::unique_ptr<AppRoutes> appRoutes_;
  std::unique_ptr<LoginRoutes> loginRoutes_;
  std::unique_ptr<UserRoutes> userRoutes_;
  std::unique_ptr<MessagingRoutes> messagingRoutes_;
  std::unique_ptr<NoticeRoutes> noticeRoutes_;
  std::unique_ptr<FriendRoutes> friendRoutes_;
  std::unique_ptr<FriendRequestRoutes> friendRequestRoutes_;
  std::unique_ptr<LabelRoutes> labelRoutes_;
  std::unique_ptr<SignRoutes> signRoutes_;
  std::unique_ptr<LiveRoutes> liveRoutes_;
  std::unique_ptr<CameraCloudHost> cameraCloud_;
  std::optional<int> cameraCloudPort_;
  std::unique_ptr<MailboxRoutes> mailboxRoutes_;
  std::unique_ptr<RemindRoutes> remindRoutes_;
  std::unique_ptr<CircleRoutes> circleRoutes_;
  std::unique_ptr<HomeRoutes> homeRoutes_;
  std::unique_ptr<PageHost> pageHost_;
  HomeSeed homeSeed_;
  std::optional<DemoMessages> demoMessages_;  // sent on the first start, once the port is known
  std::unique_ptr<CourseRoutes> courseRoutes_;
  std::unique_ptr<GrowRoutes> growRoutes_;
  std::unique_ptr<ChatgroupRoutes> chatgroupRoutes_;
  std::unique_ptr<FeedbackBook> feedback_;
  std::unique_ptr<MoreRoutes> moreRoutes_;
  std::unique_ptr<ProfileRoutes> profileRoutes_;
  std::unique_ptr<UserDetailRoutes> userDetailRoutes_;
  std::unique_ptr<ApiEndpoint> api_;
  std::unique_ptr<ImageHost> imageHost_;
  std::unique_ptr<ObjectStore> objectStore_;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<RelayEndpoint> relayEndpoint_;
  // The workers of what the gate does not answer itself (pictures, objects, pages, the relay), the
  // relay poll's own workers, and the gate in front of both, whose threads answer the API; the
  // workers listen on sockets in a private folder of their own.
  std::filesystem::path socketFolder_;
  std::unique_ptr<WorkerServer> http_;
  std::unique_ptr<WorkerServer> pollHttp_;
  std::unique_ptr<ConnectionGate> gate_;
  // Draws the demo gate photos and makes the demo videos the media folder lacks without holding up
  // the start; last, so it is stopped and joined before the folder goes.
  std::jthread demoVideos_;
};

}  // namespace school
