#pragma once

namespace kit::media {

// FFmpeg writes its codecs' chatter to stderr; we keep only its errors there, and report our own
// failures as values. Process-wide, as FFmpeg's log level is; safe to call from any thread.
void quietFfmpegLog();

}  // namespace kit::media
