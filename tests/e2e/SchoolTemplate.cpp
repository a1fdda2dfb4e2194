/*
 * Builds the school service's seeded data once for each set of service options and hands copies of
 * it to walks. seed parses the same command line the service would, loads its settings and creates
 * the service in this process against the template folder. It returns an error description, or an
 * empty string on success. seededTemplate wraps seed in a SeededTemplate named after the options.
 * seedSchoolTemplate only constructs that template, while copySeededSchool also copies it into a
 * walk's folder.
 */
#include "tests/e2e/SchoolTemplate.h"

#include <utility>

#include "server/LaunchOptions.h"
#include "server/SchoolService.h"
#include "server/SchoolSettings.h"
#include "tests/server/SeededTemplate.h"

namespace e2e {
namespace {

// Options change what a first start seeds ("--demo-messages"), so each set has a template of its own.
std::string templateName(const std::vector<std::string>& serviceOptions) {
  // Options are appended without a separator, so {"--demo-messages"} names "walks--demo-messages"
  // and an empty set names plain "walks".
  std::string name = "walks";
  for (const auto& option : serviceOptions) name += option;
  return name;
}

// What pomaru-school does on its first start into `folder`, read from the same command line.
std::string seed(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions,
                 const std::filesystem::path& folder) {
  std::vector<std::string> arguments{"--config", config.string(), "--data", folder.string()};
  arguments.insert(arguments.end(), serviceOptions.begin(), serviceOptions.end());
  const auto launch = school::LaunchOptions::parse(arguments);
  // Each failure returns its description; only the empty string at the end means the folder was
  // seeded.
  if (!launch) return launch.error().description;
  auto settings = school::SchoolSettings::fromFile(launch->configFile);
  if (!settings) return settings.error().description;

  school::SchoolService::Options options;
  options.settings = std::move(*settings);
  options.dataFolder = launch->dataFolder;
  options.demoMessages = launch->demoMessages;
  // The seeding's log lines are dropped.
  options.log = [](const std::string&) {};
  const auto created = school::SchoolService::create(std::move(options));
  if (!created) return created.error().description;
  // Waits for the demo media to be drawn, so the template holds the finished pictures and videos
  // rather than ones still being made.
  created.value()->waitForDemoMedia();
  return {};
}

SeededTemplate seededTemplate(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions) {
  return SeededTemplate(templateName(serviceOptions), [&](const std::filesystem::path& templateFolder) {
    return seed(config, serviceOptions, templateFolder);
  });
}

}  // namespace

void seedSchoolTemplate(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions) {
  seededTemplate(config, serviceOptions);
}

void copySeededSchool(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions,
                      const std::filesystem::path& folder) {
  seededTemplate(config, serviceOptions).copyTo(folder);
}

}  // namespace e2e
