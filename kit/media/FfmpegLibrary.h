#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"

namespace kit::media {

// The FFmpeg functions kit/media calls, each with the library that has it.
#define KIT_MEDIA_FFMPEG_FUNCTIONS(X)         \
  X(avutil, av_dict_free)                     \
  X(avutil, av_dict_set)                      \
  X(avutil, av_frame_alloc)                   \
  X(avutil, av_frame_free)                    \
  X(avutil, av_frame_get_buffer)              \
  X(avutil, av_frame_make_writable)           \
  X(avutil, av_frame_unref)                   \
  X(avutil, av_log_set_level)                 \
  X(avutil, av_opt_set)                       \
  X(avutil, av_strerror)                      \
  X(avcodec, av_packet_alloc)                 \
  X(avcodec, av_packet_free)                  \
  X(avcodec, av_packet_rescale_ts)            \
  X(avcodec, av_packet_unref)                 \
  X(avcodec, avcodec_alloc_context3)          \
  X(avcodec, avcodec_find_encoder)            \
  X(avcodec, avcodec_free_context)            \
  X(avcodec, avcodec_open2)                   \
  X(avcodec, avcodec_parameters_from_context) \
  X(avcodec, avcodec_parameters_to_context)   \
  X(avcodec, avcodec_receive_frame)           \
  X(avcodec, avcodec_receive_packet)          \
  X(avcodec, avcodec_send_frame)              \
  X(avcodec, avcodec_send_packet)             \
  X(avformat, av_find_best_stream)            \
  X(avformat, av_guess_frame_rate)            \
  X(avformat, av_interleaved_write_frame)     \
  X(avformat, av_read_frame)                  \
  X(avformat, av_write_trailer)               \
  X(avformat, avformat_alloc_output_context2) \
  X(avformat, avformat_close_input)           \
  X(avformat, avformat_find_stream_info)      \
  X(avformat, avformat_free_context)          \
  X(avformat, avformat_new_stream)            \
  X(avformat, avformat_open_input)            \
  X(avformat, avformat_write_header)          \
  X(avformat, avio_closep)                    \
  X(avformat, avio_open)                      \
  X(swscale, sws_freeContext)                 \
  X(swscale, sws_getCachedContext)            \
  X(swscale, sws_scale)

// FFmpeg, opened when the first video is encoded or decoded rather than linked: its libraries
// bring in more than a hundred others, whose loading would otherwise come before every launch's
// first frame. The libraries stay open for the process.
class FfmpegLibrary {
 public:
  // Opens the libraries and binds the functions on the first call, from any thread; later calls
  // answer as the first did.
  static const Result<const FfmpegLibrary*>& load();

#define KIT_MEDIA_FFMPEG_POINTER(library, function) decltype(&::function) function = nullptr;
  KIT_MEDIA_FFMPEG_FUNCTIONS(KIT_MEDIA_FFMPEG_POINTER)
#undef KIT_MEDIA_FFMPEG_POINTER

 private:
  FfmpegLibrary() = default;
};

// The functions once `FfmpegLibrary::load()` has succeeded, which every FFmpeg object's maker asks
// first.
const FfmpegLibrary& ffmpeg();

}  // namespace kit::media
