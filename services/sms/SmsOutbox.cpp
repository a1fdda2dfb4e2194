/*
 * Appends one text message as a compact JSON line to the SMS outbox file.
 */
#include "services/sms/SmsOutbox.h"

#include <fstream>

#include "kit/foundation/PosixError.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/foundation/Value.h"

namespace services {

kit::Result<void> SmsOutbox::append(const TextMessage& message, double sentAt) const {
  const kit::Value record = {{"recipients", message.recipients}, {"body", message.body}, {"sent_at", sentAt}};
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) return kit::failure(kit::posixError(error));
  // The file is made owner-only before the stream opens it, so the stream only appends to it; a
  // failure here returns before anything is written.
  KIT_TRY(kit::makePrivateFile(file_));
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // Invalid UTF-8 typed or pasted in is replaced rather than losing the message.
  out << record.dump(-1, ' ', false, kit::Value::error_handler_t::replace) << '\n';
  out.flush();
  if (!out) return kit::failure(kit::posixError(std::errc::io_error));
  return {};
}

}  // namespace services
