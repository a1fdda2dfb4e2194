/*
 * Keeps the mailbox position as the JSON object {"sequence": n} in one file: the constructor reads
 * it, and each moveTo writes it again atomically.
 */
#include "services/messaging/RelayCursor.h"

#include <utility>

#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Value.h"

namespace services {

RelayCursor::RelayCursor(std::filesystem::path file) : file_(std::move(file)) {
  const auto contents = kit::readFile(file_);
  if (!contents) return;
  // Parsed with exceptions off, so malformed text gives a non-object and the sequence stays 0.
  const kit::Value json = kit::Value::parse(contents->begin(), contents->end(), nullptr, false);
  if (json.is_object()) {
    const auto sequence = json.find("sequence");
    // A value that is zero, negative or not an integer is ignored.
    if (sequence != json.end() && sequence->is_number_integer() && sequence->get<std::int64_t>() > 0) {
      sequence_ = sequence->get<std::int64_t>();
    }
  }
}

kit::Result<void> RelayCursor::moveTo(std::int64_t sequence) {
  sequence_ = sequence;
  auto written = kit::writeFileAtomically(file_, kit::Value{{"sequence", sequence}}.dump());
  if (!written) {
    kit::log("messaging: cannot keep the relay position in ", file_.string(), ": ", written.error().description);
  }
  return written;
}

}  // namespace services
