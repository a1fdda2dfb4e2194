/*
 * Each deleter frees through the dynamically loaded binding, so ffmpeg() must have loaded before
 * any handle is released.
 */
#include "kit/media/FfmpegHandles.h"

#include "kit/media/FfmpegLibrary.h"

namespace kit::media {

void InputFormatFree::operator()(AVFormatContext* context) const { ffmpeg().avformat_close_input(&context); }

void OutputFormatFree::operator()(AVFormatContext* context) const {
  // pb is closed only when it was opened and the format writes through a file of its own;
  // avio_closep also nulls it.
  if (context->pb && !(context->oformat->flags & AVFMT_NOFILE)) ffmpeg().avio_closep(&context->pb);
  ffmpeg().avformat_free_context(context);
}

void CodecContextFree::operator()(AVCodecContext* context) const { ffmpeg().avcodec_free_context(&context); }

void FrameFree::operator()(AVFrame* frame) const { ffmpeg().av_frame_free(&frame); }

void PacketFree::operator()(AVPacket* packet) const { ffmpeg().av_packet_free(&packet); }

void ScalerFree::operator()(SwsContext* scaler) const { ffmpeg().sws_freeContext(scaler); }

}  // namespace kit::media
