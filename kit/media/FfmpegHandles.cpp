#include "kit/media/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace kit::media {

void InputFormatFree::operator()(AVFormatContext* context) const { avformat_close_input(&context); }

void OutputFormatFree::operator()(AVFormatContext* context) const {
  if (context->pb && !(context->oformat->flags & AVFMT_NOFILE)) avio_closep(&context->pb);
  avformat_free_context(context);
}

void CodecContextFree::operator()(AVCodecContext* context) const { avcodec_free_context(&context); }

void FrameFree::operator()(AVFrame* frame) const { av_frame_free(&frame); }

void PacketFree::operator()(AVPacket* packet) const { av_packet_free(&packet); }

void ScalerFree::operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

}  // namespace kit::media
