#include "app/NdUncaughtExceptionHandler.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <ifaddrs.h>
#include <signal.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/CrashReportFile.h"
#include "app/DeviceModelName.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/UserDefaults.h"

namespace {

constexpr const char* kReportDefault = "ExceptionError";
// What the report keeps of the file: the facts laid out at start-up and the crash's message.
constexpr const char* kWrittenFields[] = {"phone_device_no", "phone_model",       "system_version",
                                          "app_version",     "exception_message", "network_type"};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The call-stack line that names where the crash happened.
constexpr int kPointFrame = 3;

// Process-wide, as the handlers it serves: made once before they are installed, read by them.
CrashReportFile* reportFile = nullptr;

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

const char* signalReason(int signal) {
  switch (signal) {
    case SIGSEGV: return "Segmentation fault";
    case SIGBUS: return "Bus error";
    case SIGFPE: return "Floating point exception";
    case SIGILL: return "Illegal instruction";
    case SIGABRT: return "Aborted";
    default: return "";
  }
}

// Runs while the process fails: only async-signal-safe calls. A signal carries no call stack that
// could be read safely, so its report has no point, as with a stack too short.
void onFatalSignal(int signal) {
  if (reportFile != nullptr) {
    reportFile->write({"point:(null) name:", signalName(signal), " reason:", signalReason(signal), " "});
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // Delivered once this handler returns, now with the default action: the process ends as it
  // would have without the handler.
  raise(signal);
}

// Runs of two or more white-space characters become one blank.
std::string collapseWhiteSpace(const std::string& text) {
  std::string collapsed;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = i;
    while (run < text.size() && std::isspace(static_cast<unsigned char>(text[run]))) ++run;
    if (run - i >= 2) {
      collapsed.push_back(' ');
      i = run;
    } else {
      collapsed.push_back(text[i++]);
    }
  }
  return collapsed;
}

std::string callStackPoint() {
  std::array<void*, kPointFrame + 1> frames{};
  const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
  if (depth <= kPointFrame) return "(null)";
  const std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(frames.data(), depth), &std::free);
  if (!lines) return "(null)";
  return collapseWhiteSpace(lines.get()[kPointFrame]);
}

std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && name ? name.get() : type.name();
}

// The process is failing but not in a signal handler: the heap still serves.
[[noreturn]] void onUncaughtException() {
  std::string name = "std::terminate";
  std::string reason;
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& exception) {
      name = readableTypeName(typeid(exception));
      reason = exception.what();
    } catch (...) {
      name = "unknown exception";
    }
  }
  const std::string point = callStackPoint();
  if (reportFile != nullptr) {
    reportFile->write({"point:", point.c_str(), " name:", name.c_str(), " reason:", reason.c_str(), " "});
  }
  std::abort();
}

void installSignalHandlers() {
  // Its own stack, so that a stack overflow can still be reported.
  static std::array<char, 64 * 1024> alternateStack;
  stack_t stack{};
  stack.ss_sp = alternateStack.data();
  stack.ss_size = alternateStack.size();
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void NdUncaughtExceptionHandler::setDefaultHandler() {
  if (reportFile != nullptr) return;
  saveLastReport();
  static CrashReportFile file(reportFilePath(), {
                                                    {"phone_device_no", FuncPublic::GetkeychainUUID()},
                                                    {"phone_model", Getplatform()},
                                                    {"system_version", kit::Device::systemVersion()},
                                                    {"app_version", kit::Bundle::shortVersion()},
                                                    {"network_type", GetNetWorkType()},
                                                });
  reportFile = &file;
  std::set_terminate(onUncaughtException);
  installSignalHandlers();
}

std::terminate_handler NdUncaughtExceptionHandler::getHandler() { return std::get_terminate(); }

bool NdUncaughtExceptionHandler::saveLastReport() {
  const auto written = CrashReportFile::take(reportFilePath());
  if (!written) return false;
  // A crash ends the run without a logout, so the stored login is still the crashed run's.
  kit::Value report = {{"account_id", UserData::getUserID()}, {"catge", "0"}};
  for (const char* field : kWrittenFields) report[field] = FuncPublic::objTostr(written->value(field, kit::Value()));
  FuncPublic::SaveDefaultInfo(report, kReportDefault);
  return true;
}

std::filesystem::path NdUncaughtExceptionHandler::reportFilePath() {
  return kit::AppPaths::library() / "CrashReport.txt";
}

std::string NdUncaughtExceptionHandler::Getplatform() { return DeviceModelName::of(kit::Device::machine()); }

std::string NdUncaughtExceptionHandler::GetNetWorkType() {
  // A desktop's links need no dialling up, so any readable state counts as the always-on kind;
  // there is no cellular radio to tell apart.
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return " ";
  freeifaddrs(interfaces);
  return "WIFI";
}

std::filesystem::path NdUncaughtExceptionHandler::applicationDocumentsDirectory() const {
  return kit::AppPaths::documents();
}
