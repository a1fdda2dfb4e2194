#pragma once

#include <string>

#include "app/NdUncaughtExceptionHandler.h"
#include "core/context/DeviceFacts.h"

// The device facts as the crash report tells them, for the application's other reports.
class CrashReportDeviceFacts final : public DeviceFacts {
 public:
  std::string platform() const override { return NdUncaughtExceptionHandler::Getplatform(); }
  std::string networkType() const override { return NdUncaughtExceptionHandler::GetNetWorkType(); }
};
