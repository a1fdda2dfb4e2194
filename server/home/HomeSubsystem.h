#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "server/SchoolSubsystem.h"
#include "server/home/HomeSeed.h"
#include "server/relay/DemoMessages.h"

namespace school {

class AppRoutes;
class ChatSubsystem;
class CirclesSubsystem;
class FeedbackBook;
class HomeRoutes;
class MoreRoutes;
class NoticeBook;
class NoticeRoutes;
class ProfileRoutes;
class UserDetailRoutes;

// The home tab with its notices and system messages, the more tab, the users' profiles and what
// the application asks at start-up.
class HomeSubsystem final : public SchoolSubsystem {
 public:
  HomeSubsystem(ChatSubsystem& chat, CirclesSubsystem& circles);
  ~HomeSubsystem() override;

  void registerTables(SchoolSchema& schema) const override;
  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;
  // Sends the demo system messages a new data folder is waiting for.
  void serviceStarted(const std::string& origin) override;

 private:
  // The notices; a new book gets the demo notices, dated from today.
  kit::Result<void> openNotices(const SubsystemSetup& setup);
  kit::Result<void> openHomeSeed(const SubsystemSetup& setup);

  ChatSubsystem& chat_;
  CirclesSubsystem& circles_;
  std::unique_ptr<NoticeBook> notices_;
  HomeSeed homeSeed_;
  Relay* relay_ = nullptr;
  std::optional<DemoMessages> demoMessages_;  // sent on the first start, once the port is known
  std::filesystem::path demoMessagesPending_;
  std::unique_ptr<FeedbackBook> feedback_;
  std::unique_ptr<AppRoutes> appRoutes_;
  std::unique_ptr<NoticeRoutes> noticeRoutes_;
  std::unique_ptr<HomeRoutes> homeRoutes_;
  std::unique_ptr<MoreRoutes> moreRoutes_;
  std::unique_ptr<ProfileRoutes> profileRoutes_;
  std::unique_ptr<UserDetailRoutes> userDetailRoutes_;
};

}  // namespace school
