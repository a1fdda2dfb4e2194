#pragma once

#include <filesystem>
#include <functional>
#include <string>

// A school data folder seeded once and copied for each test: seeding draws every demo picture,
// which costs seconds a time under the sanitizers.
//
// ctest runs each test in a process of its own, so a template kept per process would be seeded
// for every test. Where POMARU_SCHOOL_TEMPLATES names a folder (ctest sets it and empties it
// before the run), the template lives there under its name and the first process to ask seeds it
// while the others wait; elsewhere it is the process's own and is removed with this object.
class SeededTemplate {
 public:
  // Seeds a new folder; answers an error's description, or an empty string when it succeeded.
  using Seeder = std::function<std::string(const std::filesystem::path& folder)>;

  // Throws std::runtime_error when the seeding fails.
  SeededTemplate(const std::string& name, const Seeder& seed);
  ~SeededTemplate();
  SeededTemplate(const SeededTemplate&) = delete;
  SeededTemplate& operator=(const SeededTemplate&) = delete;

  // Copies the template into `folder`, which must not exist yet or be empty.
  void copyTo(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path folder_;
  bool ownsFolder_ = false;
};
