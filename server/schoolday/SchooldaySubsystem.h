#pragma once

#include <memory>
#include <vector>

#include "server/SchoolSubsystem.h"
#include "server/schoolday/SignPictures.h"

namespace school {

class CameraSubsystem;
class CourseBook;
class CourseRoutes;
class LiveRoutes;
class MailboxBook;
class MailboxRoutes;
class RemindRoutes;
class SignBook;
class SignRoutes;

// The school day: attendance at the gate, the course and menu weeks with their tasks, the live
// video of the class's cameras, timed reminders and the principal's mailbox.
class SchooldaySubsystem final : public SchoolSubsystem {
 public:
  explicit SchooldaySubsystem(CameraSubsystem& cameras);
  ~SchooldaySubsystem() override;

  void registerTables(SchoolSchema& schema) const override;
  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;
  void drawDemoMedia(MediaFolder& media, std::stop_token stop) override;

 private:
  kit::Result<void> openMailbox(const SubsystemSetup& setup);

  CameraSubsystem& cameras_;
  std::unique_ptr<SignBook> signs_;
  std::unique_ptr<MailboxBook> mailbox_;
  std::unique_ptr<CourseBook> courses_;
  std::vector<GatePicture> gatePictures_;  // the demo attendance's photos, drawn after the start
  std::unique_ptr<SignRoutes> signRoutes_;
  std::unique_ptr<LiveRoutes> liveRoutes_;
  std::unique_ptr<MailboxRoutes> mailboxRoutes_;
  std::unique_ptr<RemindRoutes> remindRoutes_;
  std::unique_ptr<CourseRoutes> courseRoutes_;
};

}  // namespace school
