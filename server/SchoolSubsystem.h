#pragma once

#include <filesystem>
#include <stop_token>
#include <string>

#include "kit/foundation/Result.h"
#include "server/account/SmsSender.h"

namespace kit {
class Clock;
}

namespace school {

class ApiRouter;
class HttpRouter;
class MediaFolder;
class MediaLinks;
class Relay;
class RequestLog;
class SchoolDatabase;
class SchoolSchema;
class SchoolStore;
class SessionBook;
class UploadCredentials;
struct SchoolSettings;
struct SeedFile;

// What the service has made before any subsystem opens: the data file, the shared pieces every
// subsystem may use, and the demo data.
struct SubsystemSetup {
  const SchoolSettings& settings;
  const kit::Clock& clock;
  const RequestLog& log;
  const SmsSender& sms;
  SchoolDatabase& database;
  SchoolStore& store;
  SessionBook& sessions;
  MediaFolder& media;
  const MediaLinks& mediaLinks;
  const UploadCredentials& uploadCredentials;
  Relay* relay;  // nullptr when the settings have none
  std::filesystem::path dataFolder;
  std::filesystem::path seedFolder;  // a subsystem's demo files; a missing one seeds nothing
  const SeedFile* seed;              // the main seed; nullptr when it does not read on a later start
  bool firstStart = false;
  bool demoMessages = false;  // a new data folder sends the seed's system messages
};

// Where a subsystem answers: the API's routes, and the service's HTTP routes of its other hosts.
struct SubsystemRoutes {
  ApiRouter& api;
  HttpRouter& http;
};

// One subsystem of the service (account, circles, school day...): its tables, books and routes. The
// service gathers the subsystems' schema steps before it opens the data file, opens the
// subsystems' books in the order of its list, then registers their routes; a subsystem given
// another at construction comes after it, so that one's books are open first.
class SchoolSubsystem {
 public:
  virtual ~SchoolSubsystem() = default;
  // Adds the schema steps that made the subsystem's tables (SchoolSchema), before any opens.
  virtual void registerTables(SchoolSchema& /*schema*/) const {}
  // Opens the subsystem's books, filling new tables from the demo files, or says why it cannot.
  virtual kit::Result<void> openTables(const SubsystemSetup& setup) = 0;
  virtual void registerRoutes(SubsystemRoutes routes) = 0;
  // Draws demo pictures the media folder lacks, on a thread of its own after the start.
  virtual void drawDemoMedia(MediaFolder& /*media*/, std::stop_token /*stop*/) {}
  // The service listens at `origin` ("http://127.0.0.1:<port>").
  virtual void serviceStarted(const std::string& /*origin*/) {}
};

}  // namespace school
