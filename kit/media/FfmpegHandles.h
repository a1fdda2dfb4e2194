/*
 * Deleters and unique_ptr aliases that release FFmpeg objects through the library's own free
 * functions when a handle goes out of scope.
 */
#pragma once

#include <memory>

extern "C" {
// Declared with C linkage in the global namespace, so these names are the same types as in
// FFmpeg's own headers, which users of the handles need not include.
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
}

namespace kit::media {

// FFmpeg objects owned through their own free functions.
struct InputFormatFree {
  void operator()(AVFormatContext* context) const;
};
// An output context also owns its open file.
struct OutputFormatFree {
  void operator()(AVFormatContext* context) const;
};
struct CodecContextFree {
  void operator()(AVCodecContext* context) const;
};
struct FrameFree {
  void operator()(AVFrame* frame) const;
};
struct PacketFree {
  void operator()(AVPacket* packet) const;
};
struct ScalerFree {
  void operator()(SwsContext* scaler) const;
};

using InputFormatHandle = std::unique_ptr<AVFormatContext, InputFormatFree>;
using OutputFormatHandle = std::unique_ptr<AVFormatContext, OutputFormatFree>;
using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFree>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFree>;
using ScalerHandle = std::unique_ptr<SwsContext, ScalerFree>;

}  // namespace kit::media
