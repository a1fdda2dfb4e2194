#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"

// Puts a form's photos, videos and voice files into the object store under keys the image host
// then serves; the form posts only the keys. One instance per upload, alive until its completion
// has run.
class OSSFile : public std::enable_shared_from_this<OSSFile> {
 public:
  // A success means the object is stored; a failure says why it is not.
  using Block = std::function<void(const kit::Result<void>& stored)>;

  // "<folder>/<yyyy-MM-dd>/<time>i<index>.<extension>": the extension is "mp4" for type 1, "wav"
  // for type 2 and "jpg" otherwise. The time part is the seconds since 1970 followed by the
  // logged-in account id and a random part, so keys made by two users, or twice in one second,
  // never collide.
  static std::string getFilePath(const std::string& folder, int type, int index);

  // Uploads `data` under `path` (one leading "/" is dropped) through the installed object-store
  // client. Asynchronous: returns at once and `block` runs on the client's own thread, never on
  // the main thread, so it must hand anything it shows or stores to the main thread.
  // Synchronous: blocks the calling thread and runs `block` on it.
  static void uploadFile(kit::Data data, bool async, const std::string& path, Block block);

  // The upload itself; the instance must be owned by a shared_ptr, which the upload keeps alive.
  void uploadDataInfo(kit::Data data, bool async, const std::string& path, Block block);

  Block uploadFileBlock;
};
