#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "kit/foundation/Result.h"
#include "server/http/Descriptor.h"

namespace school {

class MediaFolder;

// A media file on its way in, written part by part as its bytes arrive, so that an upload costs
// a small buffer however large it is. The parts go to a temporary file in the folder's "~incoming"
// (no key can name it, so the image host never serves half a file); commit() puts the whole file
// in place under its key at once, and a file never committed is removed.
class IncomingMedia {
 public:
  static kit::Result<IncomingMedia> open(const MediaFolder& media, std::string_view key);
  ~IncomingMedia();
  IncomingMedia(IncomingMedia&& other) noexcept;
  IncomingMedia& operator=(IncomingMedia&&) = delete;
  IncomingMedia(const IncomingMedia&) = delete;
  IncomingMedia& operator=(const IncomingMedia&) = delete;

  kit::Result<void> append(std::string_view bytes);
  std::uint64_t size() const { return size_; }
  // Syncs the file and renames it over the key's.
  kit::Result<void> commit();

 private:
  IncomingMedia(Descriptor file, std::filesystem::path temporary, std::filesystem::path target);
  void discard();

  Descriptor file_;
  std::filesystem::path temporary_;
  std::filesystem::path target_;
  std::uint64_t size_ = 0;
};

}  // namespace school
