#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "kit/foundation/Bundle.h"
#include "tests/e2e/SchoolTemplate.h"

// e2e_school_template [SERVICE OPTION ...]: seeds the walks' school data for those service options
// into the folder that POMARU_SCHOOL_TEMPLATES names, ahead of the walks, so that none of them
// spends its own time seeding while the others wait.
int main(int argc, char** argv) {
  const char* templates = std::getenv("POMARU_SCHOOL_TEMPLATES");
  if (templates == nullptr || *templates == '\0') {
    std::cerr << "POMARU_SCHOOL_TEMPLATES names no folder to seed into" << std::endl;
    return 2;
  }
  try {
    e2e::seedSchoolTemplate(kit::Bundle::resourcePath() / "config.json",
                            std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << std::endl;
    return 1;
  }
  return 0;
}
