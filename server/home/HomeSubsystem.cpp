#include "server/home/HomeSubsystem.h"

#include <string_view>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Files.h"
#include "server/SchoolError.h"
#include "server/SchoolSettings.h"
#include "server/chat/ChatSubsystem.h"
#include "server/circles/CirclesSubsystem.h"
#include "server/home/AppRoutes.h"
#include "server/home/FeedbackBook.h"
#include "server/home/HomeRoutes.h"
#include "server/home/MoreRoutes.h"
#include "server/home/NoticeBook.h"
#include "server/home/NoticeRoutes.h"
#include "server/home/NoticeSeed.h"
#include "server/home/ProfileBook.h"
#include "server/home/ProfileRoutes.h"
#include "server/home/UserDetailRoutes.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolSchema.h"

namespace school {

HomeSubsystem::HomeSubsystem(ChatSubsystem& chat, CirclesSubsystem& circles) : chat_(chat), circles_(circles) {}
HomeSubsystem::~HomeSubsystem() = default;

void HomeSubsystem::registerTables(SchoolSchema& schema) const {
  schema.add({4, "notices.sqlite", &NoticeBook::tables});
  schema.add({12, "profiles.sqlite", &ProfileBook::tables});
}

kit::Result<void> HomeSubsystem::openTables(const SubsystemSetup& setup) {
  KIT_TRY(openNotices(setup));
  profileRoutes_ = KIT_TRY(ProfileRoutes::open(setup.store, setup.database, setup.media, setup.seedFolder));
  // Without the main seed a later start keeps its data but has no home seed either.
  if (setup.seed) {
    KIT_TRY(openHomeSeed(setup));
  }
  const SchoolSettings& settings = setup.settings;
  feedback_ = std::make_unique<FeedbackBook>(setup.dataFolder / "feedback.jsonl");
  appRoutes_ = std::make_unique<AppRoutes>(setup.store, settings.limits, settings.apiBaseUrl);
  noticeRoutes_ = std::make_unique<NoticeRoutes>(setup.store, *notices_);
  homeRoutes_ = std::make_unique<HomeRoutes>(setup.store, settings.apiBaseUrl, homeSeed_.adverts);
  moreRoutes_ = std::make_unique<MoreRoutes>(setup.store, *feedback_, setup.media, settings.apiBaseUrl);
  userDetailRoutes_ = std::make_unique<UserDetailRoutes>(setup.store, chat_.friends(), chat_.friendshipChanges(),
                                                         circles_.grows(), profileRoutes_->profiles());
  return {};
}

kit::Result<void> HomeSubsystem::openNotices(const SubsystemSetup& setup) {
  notices_ = std::make_unique<NoticeBook>(setup.database);
  // A seed of its own (a test's, a school's real data) may come without demo notices.
  const auto seedFile = setup.seedFolder / "notices.json";
  if (!notices_->isEmpty() || !std::filesystem::exists(seedFile)) return {};
  const auto seed = KIT_TRY(NoticeSeed::read(seedFile, setup.clock.now()));
  if (!notices_->insert(seed.notices, seed.reads)) {
    return kit::failure(schoolError("cannot write the demo notices into " + setup.database.file().string()));
  }
  return {};
}

kit::Result<void> HomeSubsystem::openHomeSeed(const SubsystemSetup& setup) {
  homeSeed_ = KIT_TRY(HomeSeed::read(setup.seedFolder / "home.json"));
  // A new data folder starts with system messages waiting, as if the school had sent them. They go
  // out when the folder's service first listens, which may be a later run on a copy of the folder.
  if (!setup.relay || !setup.demoMessages) return {};
  relay_ = setup.relay;
  demoMessagesPending_ = setup.dataFolder / "demo_messages.pending";
  if (setup.firstStart) {
    if (const auto written = kit::writeFileAtomically(demoMessagesPending_, std::string_view()); !written) {
      return kit::failure(fileError("write", demoMessagesPending_, written.error()));
    }
  }
  if (std::filesystem::exists(demoMessagesPending_)) {
    demoMessages_ = KIT_TRY(DemoMessages::read(setup.seedFolder, homeSeed_.systemMessages));
  }
  return {};
}

void HomeSubsystem::registerRoutes(SubsystemRoutes routes) {
  appRoutes_->addTo(routes.api);
  noticeRoutes_->addTo(routes.api);
  homeRoutes_->addTo(routes.api);
  moreRoutes_->addTo(routes.api);
  profileRoutes_->addTo(routes.api);
  userDetailRoutes_->addTo(routes.api);
}

void HomeSubsystem::serviceStarted(const std::string& origin) {
  if (!demoMessages_) return;
  demoMessages_->send(*relay_, origin);
  std::error_code ignored;  // left behind, the messages would go out again on the next start
  std::filesystem::remove(demoMessagesPending_, ignored);
  demoMessages_.reset();
}

}  // namespace school
