/*
 * Encodes a sequence of images into an MP4 file with H.264 or MPEG-4 Part 2. create checks the
 * settings, loads the library and runs open, which sets up the muxer, codec, stream, file, header
 * and one reusable frame buffer. append converts each image into that buffer and sends it with the
 * next frame number as its timestamp; send writes every packet the codec gives back. finish
 * flushes the codec, writes the trailer and closes the file; an encoder destroyed without
 * finishing removes the file it created.
 */
#include "kit/media/VideoEncoder.h"

#include <system_error>
#include <utility>

#include "kit/media/MediaError.h"

#include "kit/media/FfmpegLibrary.h"

namespace kit::media {
namespace {

// H.264 when the library has an encoder for it; MPEG-4 Part 2 plays everywhere MP4 does.
const AVCodec* findVideoEncoder() {
  if (const AVCodec* h264 = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_H264)) return h264;
  return ffmpeg().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// YUV 4:2:0 keeps its colour at half the width and height, so both sizes must be even and above
// zero.
bool isEvenPositive(int pixels) { return pixels > 0 && pixels % 2 == 0; }

}  // namespace

VideoEncoder::VideoEncoder(std::filesystem::path file, VideoEncoderSettings settings)
    : file_(std::move(file)), settings_(settings) {}

VideoEncoder::~VideoEncoder() {
  if (finished_) return;
  // Closing the file before removing it; the codec and frames go with their handles.
  format_.reset();
  std::error_code ignored;
  // Removed only when avio_open made it here; removal errors are ignored.
  if (fileCreated_) std::filesystem::remove(file_, ignored);
}

Result<std::unique_ptr<VideoEncoder>> VideoEncoder::create(std::filesystem::path file, VideoEncoderSettings settings) {
  // Checked before the library is loaded, so bad settings fail without opening FFmpeg.
  if (!isEvenPositive(settings.width) || !isEvenPositive(settings.height) || settings.framesPerSecond <= 0 ||
      settings.bitRate <= 0)
    return failure(
        Error::described(errorDomain, "A video needs an even width and height, a frame rate and a bit rate."));
  KIT_TRY(FfmpegLibrary::load());
  std::unique_ptr<VideoEncoder> encoder(new VideoEncoder(std::move(file), settings));
  KIT_TRY(encoder->open());
  return encoder;
}

Result<void> VideoEncoder::open() {
  AVFormatContext* format = nullptr;
  const std::string path = file_.string();
  // The muxer is picked by name rather than from the path's extension.
  if (int code = ffmpeg().avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()); code < 0)
    return failure(mediaError("preparing " + path, code));
  format_.reset(format);

  const AVCodec* codec = findVideoEncoder();
  if (!codec) return failure(mediaError("finding a video encoder", AVERROR_ENCODER_NOT_FOUND));
  codecName_ = codec->name;
  codec_.reset(ffmpeg().avcodec_alloc_context3(codec));
  stream_ = ffmpeg().avformat_new_stream(format_.get(), nullptr);
  frame_.reset(ffmpeg().av_frame_alloc());
  packet_.reset(ffmpeg().av_packet_alloc());
  if (!codec_ || !stream_ || !frame_ || !packet_) return failure(mediaError("preparing the encoder", AVERROR(ENOMEM)));

  codec_->width = settings_.width;
  codec_->height = settings_.height;
  codec_->pix_fmt = AV_PIX_FMT_YUV420P;
  // A time base of one frame, so timestamps count frames: at 25 fps, frame 50 is at 2 seconds.
  codec_->time_base = AVRational{1, settings_.framesPerSecond};
  codec_->framerate = AVRational{settings_.framesPerSecond, 1};
  codec_->bit_rate = settings_.bitRate;
  // One keyframe every second of video.
  codec_->gop_size = settings_.framesPerSecond;
  codec_->thread_count = 2;
  // Set before avcodec_open2, so the codec puts its setup data in the context instead of in the
  // stream; MP4 needs it in the header.
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Speed over size: recordings are short and made while the user waits.
  ffmpeg().av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
  // The result of av_opt_set is not checked, so an encoder without a preset option still gets
  // here.
  if (int code = ffmpeg().avcodec_open2(codec_.get(), codec, nullptr); code < 0)
    return failure(mediaError("opening the " + codecName_ + " encoder", code));
  // Copied after opening, so the stream gets the codec's setup data.
  if (int code = ffmpeg().avcodec_parameters_from_context(stream_->codecpar, codec_.get()); code < 0)
    return failure(mediaError("describing the video", code));
  // Only a request: avformat_write_header may choose another time base for the stream, which is
  // why send rescales with the stream's value at the time of writing.
  stream_->time_base = codec_->time_base;

  if (int code = ffmpeg().avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE); code < 0)
    return failure(mediaError("creating " + path, code));
  // Set right after the file exists, so a failure from here on makes the destructor remove it.
  fileCreated_ = true;
  if (int code = ffmpeg().avformat_write_header(format_.get(), nullptr); code < 0)
    return failure(mediaError("writing the header of " + path, code));

  frame_->format = codec_->pix_fmt;
  frame_->width = settings_.width;
  frame_->height = settings_.height;
  // The frame's buffers are allocated once here and reused for every appended image.
  if (int code = ffmpeg().av_frame_get_buffer(frame_.get(), 0); code < 0)
    return failure(mediaError("making room for a frame", code));
  return {};
}

Result<void> VideoEncoder::append(const Image& frame) {
  if (finished_) return failure(Error::described(errorDomain, "The video is finished already."));
  // The codec may still hold the last frame's buffer.
  if (int code = ffmpeg().av_frame_make_writable(frame_.get()); code < 0)
    return failure(mediaError("making room for a frame", code));
  KIT_TRY(converter_.fill(*frame_, frame));
  // One tick per frame in the codec's 1/fps time base.
  frame_->pts = nextFrame_++;
  return send(frame_.get());
}

Result<void> VideoEncoder::finish() {
  if (finished_) return {};
  // A null frame flushes the packets the codec still holds.
  KIT_TRY(send(nullptr));
  if (int code = ffmpeg().av_write_trailer(format_.get()); code < 0)
    return failure(mediaError("completing " + file_.string(), code));
  // Resetting the handle closes the output; finished_ is set only afterwards, so a failure before
  // this point leaves the destructor to remove the file.
  format_.reset();
  finished_ = true;
  return {};
}

// Sends a frame (nullptr drains the codec) and writes every packet that comes out.
Result<void> VideoEncoder::send(const AVFrame* frame) {
  if (int code = ffmpeg().avcodec_send_frame(codec_.get(), frame); code < 0)
    return failure(mediaError("encoding a frame", code));
  while (true) {
    const int code = ffmpeg().avcodec_receive_packet(codec_.get(), packet_.get());
    // EAGAIN means the codec wants more frames; EOF follows the flush once every packet has come
    // out.
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
    if (code < 0) return failure(mediaError("encoding a frame", code));
    // Each frame lasts one frame interval, the last one too: the file's length counts it.
    if (packet_->duration <= 0) packet_->duration = 1;
    // For example, from 1/25 to a stream time base of 1/12800, frame 1 becomes 512.
    ffmpeg().av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    if (int written = ffmpeg().av_interleaved_write_frame(format_.get(), packet_.get()); written < 0)
      return failure(mediaError("writing " + file_.string(), written));
  }
}

}  // namespace kit::media
