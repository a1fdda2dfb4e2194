#include "kit/gfx/StreamFace.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <cerrno>

namespace kit {

namespace {

unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // A read of nothing is FreeType's seek, which a positioned read does not need.
  if (count == 0) return 0;
  const int fd = int(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, buffer + done, count - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // FreeType takes a short read as the error
    done += static_cast<unsigned long>(n);
  }
  return done;
}

// The descriptor belongs to the face's owner, which closes it after the face.
void keepOpen(FT_Stream) {}

}  // namespace

StreamFace::Descriptor::~Descriptor() {
  if (fd >= 0) ::close(fd);
}

void StreamFace::StreamRelease::operator()(FT_StreamRec_* stream) const { delete stream; }

StreamFace::~StreamFace() = default;

std::unique_ptr<StreamFace> StreamFace::open(FT_Library library, const std::string& path, int index) {
  std::unique_ptr<StreamFace> owner(new StreamFace);
  owner->descriptor_.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (owner->descriptor_.fd < 0 || ::fstat(owner->descriptor_.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return nullptr;
  }

  owner->stream_.reset(new FT_StreamRec{});
  FT_Stream stream = owner->stream_.get();
  stream->size = static_cast<unsigned long>(status.st_size);
  stream->descriptor.value = owner->descriptor_.fd;
  stream->read = readAt;
  stream->close = keepOpen;

  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  if (FT_Open_Face(library, &args, index, &face) != 0) return nullptr;
  owner->face_.reset(face);
  return owner;
}

}  // namespace kit
