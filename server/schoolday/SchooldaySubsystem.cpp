/*
 * Wires the attendance, live video, mailbox, reminder and course parts into the server's subsystem
 * steps. registerTables declares each book's tables and database file with the schema. openTables
 * then builds the books over the shared database, fills them with demo data, and builds the route
 * objects last. registerRoutes dereferences those route pointers, so it must only run after
 * openTables has succeeded. drawDemoMedia draws the gate pictures returned by the sign seed.
 */
#include "server/schoolday/SchooldaySubsystem.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "server/SchoolError.h"
#include "server/SchoolSettings.h"
#include "server/camera/CameraSubsystem.h"
#include "server/schoolday/CourseBook.h"
#include "server/schoolday/CourseRoutes.h"
#include "server/schoolday/CourseSeed.h"
#include "server/schoolday/LiveRoutes.h"
#include "server/schoolday/MailboxBook.h"
#include "server/schoolday/MailboxRoutes.h"
#include "server/schoolday/MailboxSeed.h"
#include "server/schoolday/RemindRoutes.h"
#include "server/schoolday/SignBook.h"
#include "server/schoolday/SignRoutes.h"
#include "server/schoolday/SignSeed.h"
#include "server/seed/SeedFile.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolSchema.h"

namespace school {

SchooldaySubsystem::SchooldaySubsystem(CameraSubsystem& cameras) : cameras_(cameras) {}
SchooldaySubsystem::~SchooldaySubsystem() = default;

void SchooldaySubsystem::registerTables(SchoolSchema& schema) const {
  schema.add({3, "sign.sqlite", &SignBook::tables});
  schema.add({8, "mailbox.sqlite", &MailboxBook::tables});
  schema.add({11, "courses.sqlite", &CourseBook::tables});
}

kit::Result<void> SchooldaySubsystem::openTables(const SubsystemSetup& setup) {
  signs_ = std::make_unique<SignBook>(setup.database);
  // The mailbox must be open before the mailbox and reminder routes below take a reference to it.
  KIT_TRY(openMailbox(setup));
  courses_ = std::make_unique<CourseBook>(setup.database);
  // The course seed is planted on every open, whether or not setup.seed is present.
  KIT_TRY(CourseSeed::plant(*courses_, setup.seedFolder / "courses.json", setup.clock.now(), setup.media));
  // Without a seed, the sign book gets no demo rows and gatePictures_ stays empty.
  if (setup.seed) {
    gatePictures_ = KIT_TRY(SignSeed::plant(*signs_, setup.seed->school.kids, setup.clock.now()));
  }
  // The routes are built only after every book exists, because they hold references to the books
  // and to the camera subsystem's lists.
  signRoutes_ = std::make_unique<SignRoutes>(setup.store, *signs_, setup.mediaLinks);
  liveRoutes_ =
      std::make_unique<LiveRoutes>(setup.store, cameras_.cameras(), cameras_.cloudTokens(), setup.settings.limits);
  mailboxRoutes_ = std::make_unique<MailboxRoutes>(*mailbox_);
  remindRoutes_ = std::make_unique<RemindRoutes>(*mailbox_);
  courseRoutes_ = std::make_unique<CourseRoutes>(setup.store, *courses_, setup.media, setup.mediaLinks);
  return {};
}

// The letters and reminders; a new book gets the demo ones, dated from today.
kit::Result<void> SchooldaySubsystem::openMailbox(const SubsystemSetup& setup) {
  mailbox_ = std::make_unique<MailboxBook>(setup.database);
  const auto seedFile = setup.seedFolder / "mailbox.json";
  // A book that already has rows is never reseeded, so demo dates stay as first written. A missing
  // seed file leaves the book empty without failing the open.
  if (!mailbox_->isEmpty() || !std::filesystem::exists(seedFile)) return {};
  // A seed file that cannot be read fails the whole openTables through KIT_TRY.
  const auto seed = KIT_TRY(MailboxSeed::read(seedFile, setup.clock.now()));
  // A failed write is turned into an error that names the database file.
  if (!mailbox_->insert(seed.letters, seed.reminders)) {
    return kit::failure(
        schoolError("cannot write the demo letters and reminders into " + setup.database.file().string()));
  }
  return {};
}

void SchooldaySubsystem::registerRoutes(SubsystemRoutes routes) {
  signRoutes_->addTo(routes.api);
  liveRoutes_->addTo(routes.api);
  mailboxRoutes_->addTo(routes.api);
  remindRoutes_->addTo(routes.api);
  courseRoutes_->addTo(routes.api);
}

void SchooldaySubsystem::drawDemoMedia(MediaFolder& media, std::stop_token stop) {
  // Each picture that could not be written is logged, and the service carries on without it.
  for (const auto& key : SignPictures::drawMissing(gatePictures_, media, stop)) {
    kit::log("school service: cannot draw the demo picture ", key);
  }
}

}  // namespace school
