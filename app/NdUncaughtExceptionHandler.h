#pragma once

#include <exception>
#include <filesystem>
#include <string>

#include "kit/foundation/Value.h"

// The crash report. An exception that escapes the application's code, or a fatal signal, writes a
// short report about itself, the device and the network before the process ends; the next start
// keeps it as the user default "ExceptionError", which start-up then posts to "/ClientInfo".
//
// The report never holds the login's token or any password.
class NdUncaughtExceptionHandler {
 public:
  // Keeps the report the last run left (saveLastReport), then makes this run's crashes write
  // theirs: uncaught exceptions, and SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, after which the
  // process ends as it would have without the handler. Once per process, on the main thread.
  static void setDefaultHandler();
  // The handler of uncaught exceptions installed now.
  static std::terminate_handler getHandler();

  // A report the last run left becomes the user default "ExceptionError", replacing one that
  // waits; the file it came in is removed. Answers whether there was one.
  static bool saveLastReport();
  // The file a crash writes its report into (under the home folder's Library).
  static std::filesystem::path reportFilePath();

  // The device model's name ("iPhone Simulator" on a desktop).
  static std::string Getplatform();
  // "WIFI" while the machine can reach a network; " " when that cannot be told.
  static std::string GetNetWorkType();

  std::filesystem::path applicationDocumentsDirectory() const;

 private:
  NdUncaughtExceptionHandler() = default;
};
