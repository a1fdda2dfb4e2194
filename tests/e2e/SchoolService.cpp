#include "tests/e2e/SchoolService.h"

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

#include "kit/foundation/Files.h"
#include "tests/e2e/SchoolTemplate.h"

namespace e2e {

namespace {

constexpr double kStartSeconds = 90;  // a sanitizer build on a busy machine; several walks run at once

std::string readText(const std::filesystem::path& path) {
  const auto bytes = kit::readFile(path);
  return bytes ? kit::stringFromData(*bytes) : std::string();
}

// The port the service printed once it listens, or 0 while it has not.
int announcedPort(const std::filesystem::path& log) {
  static const std::regex listening(R"(listening on 127\.0\.0\.1:([0-9]+))");
  std::smatch match;
  const std::string text = readText(log);
  return std::regex_search(text, match, listening) ? std::stoi(match[1]) : 0;
}

// The camera cloud's port, printed before the service's own line; 0 when it runs none.
int announcedCloudPort(const std::filesystem::path& log) {
  static const std::regex cloud(R"(camera cloud on 127\.0\.0\.1:([0-9]+))");
  std::smatch match;
  const std::string text = readText(log);
  return std::regex_search(text, match, cloud) ? std::stoi(match[1]) : 0;
}

// The URL with its scheme and host replaced by the service's own, its path kept.
std::string pointedAt(const std::string& url, int port) {
  static const std::regex origin(R"(^https?://[^/]*)");
  return std::regex_replace(url, origin, "http://127.0.0.1:" + std::to_string(port),
                            std::regex_constants::format_first_only);
}

kit::Value writeRunSettings(const std::filesystem::path& from, const std::filesystem::path& to, int port,
                            int cloudPort) {
  kit::Value settings = kit::Value::parse(readText(from));
  for (auto* url : {&settings["api_base_url"], &settings["image_base_url"], &settings["object_store"]["endpoint"],
                    &settings["messaging"]["relay_url"]}) {
    *url = pointedAt(url->get<std::string>(), port);
  }
  if (auto& cloud = settings["camera_cloud"]; cloudPort != 0 && cloud.contains("url")) {
    cloud["url"] = pointedAt(cloud["url"].get<std::string>(), cloudPort);
  }
  if (!kit::writeFileAtomically(to, settings.dump(2)).ok()) {
    throw std::runtime_error("cannot write " + to.string());
  }
  return settings;
}

}  // namespace

SchoolService::SchoolService(const std::filesystem::path& binary, const std::filesystem::path& templateConfig,
                             const std::filesystem::path& folder, const std::vector<std::string>& serviceOptions)
    : configPath_(folder / "config.json"), logPath_(folder / "school.log"), dataFolder_(folder / "school") {
  std::filesystem::create_directories(folder);
  // The data a first start would seed, so that the service opens it as on any later start.
  copySeededSchool(templateConfig, serviceOptions, folder / "school");
  // The service reads only the paths of the URLs, so the template serves it until the port is known.
  std::filesystem::copy_file(templateConfig, configPath_, std::filesystem::copy_options::overwrite_existing);
  ChildProcess::Options options;
  options.arguments = {binary.string(), "--config", configPath_.string(), "--data", dataFolder_.string(),
                       "--port",        "0"};
  options.arguments.insert(options.arguments.end(), serviceOptions.begin(), serviceOptions.end());
  options.outputFile = logPath_;
  process_ = std::make_unique<ChildProcess>(options);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
  while ((port_ = announcedPort(logPath_)) == 0) {
    if (!process_->isRunning() || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the school service did not start: " + readText(logPath_));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  settings_ = writeRunSettings(templateConfig, configPath_, port_, announcedCloudPort(logPath_));
}

SchoolService::~SchoolService() { process_->stop(); }

void SchoolService::stop() { process_->stop(); }

}  // namespace e2e
