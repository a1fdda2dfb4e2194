#include "app/CrashReportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"

namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence that `lead` starts.
std::size_t sequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

}  // namespace

CrashReportFile::CrashReportFile(const std::filesystem::path& path, const Fields& fields) {
  descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor_ < 0) kit::log("Crash reports cannot be kept: ", path.string(), " does not open");
  for (const auto& [key, value] : fields) {
    appendText(key.c_str());
    appendSeparator('\t');
    appendText(value.c_str());
    appendSeparator('\n');
  }
  appendText(messageKey);
  appendSeparator('\t');
  prefixLength_ = length_;
}

CrashReportFile::~CrashReportFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void CrashReportFile::appendText(const char* text) noexcept {
  const std::size_t start = length_;
  for (; *text != '\0' && !truncated_; ++text) {
    // The last byte stays free for the line break that ends the report.
    if (length_ + 1 >= capacity) {
      truncated_ = true;
      break;
    }
    const char byte = *text;
    buffer_[length_++] = byte == '\t' || byte == '\n' || byte == '\r' ? ' ' : byte;
  }
  if (!truncated_) return;
  // Never leave half a character at the cut.
  std::size_t lead = length_;
  while (lead > start && isContinuationByte(buffer_[lead - 1])) --lead;
  if (lead > start && lead - 1 + sequenceLength(buffer_[lead - 1]) > length_) length_ = lead - 1;
}

void CrashReportFile::appendSeparator(char separator) noexcept {
  if (length_ + 1 < capacity) buffer_[length_++] = separator;
}

bool CrashReportFile::write(std::initializer_list<const char*> parts) noexcept {
  if (written_.test_and_set()) return false;
  if (descriptor_ < 0) return false;
  length_ = prefixLength_;
  truncated_ = false;
  for (const char* part : parts) appendText(part != nullptr ? part : "(null)");
  buffer_[length_++] = '\n';
  for (std::size_t done = 0; done < length_;) {
    const ssize_t count = ::write(descriptor_, buffer_.data() + done, length_ - done);
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  ::fsync(descriptor_);
  return true;
}

std::optional<kit::Value> CrashReportFile::take(const std::filesystem::path& path) {
  const auto bytes = kit::readFile(path);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (!bytes) return std::nullopt;

  const std::string text = kit::stringFromData(*bytes);
  kit::Value fields = kit::Value::object();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t lineEnd = rest.find('\n');
    const std::string_view line = rest.substr(0, lineEnd);
    if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
      fields[std::string(line.substr(0, tab))] = std::string(line.substr(tab + 1));
    }
    if (lineEnd == std::string_view::npos) break;
    rest.remove_prefix(lineEnd + 1);
  }
  if (!fields.contains(messageKey)) return std::nullopt;
  return fields;
}
