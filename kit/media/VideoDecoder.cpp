/*
 * Decodes the chosen video stream of a file or address into images with their times. open loads
 * the library and opens the source: the container is opened with a protocol allow list and a read
 * timeout, the best video stream is picked and its decoder is opened on one thread. nextFrame
 * pulls decoded frames from the codec and calls feedCodec whenever the codec needs input;
 * feedCodec reads packets and skips those of other streams. At the end of the source the codec is
 * sent a null packet, and it then gives up its remaining frames before reporting the end.
 */
#include "kit/media/VideoDecoder.h"

#include <algorithm>

#include "kit/media/MediaError.h"

#include "kit/media/FfmpegLibrary.h"

namespace kit::media {
namespace {

// Outside addresses may name only plain files and web addresses, never FFmpeg's other protocols
// (which can read local files on a remote playlist's say).
constexpr const char* kAllowedProtocols = "file,http,https,tcp,tls";
// 15 seconds, in the microseconds that FFmpeg's rw_timeout option takes.
constexpr const char* kReadTimeoutMicroseconds = "15000000";

}  // namespace

VideoDecoder::~VideoDecoder() = default;

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::open(const std::string& fileOrAddress) {
  KIT_TRY(FfmpegLibrary::load());
  std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
  KIT_TRY(decoder->openSource(fileOrAddress));
  return decoder;
}

Result<void> VideoDecoder::openSource(const std::string& fileOrAddress) {
  AVDictionary* options = nullptr;
  ffmpeg().av_dict_set(&options, "protocol_whitelist", kAllowedProtocols, 0);
  ffmpeg().av_dict_set(&options, "rw_timeout", kReadTimeoutMicroseconds, 0);
  AVFormatContext* format = nullptr;
  const int opened = ffmpeg().avformat_open_input(&format, fileOrAddress.c_str(), nullptr, &options);
  // Freed whether or not opening worked; the call leaves in the dictionary any options it did not
  // use.
  ffmpeg().av_dict_free(&options);
  // A failed avformat_open_input frees the context itself, which is why the handle takes it only
  // after success.
  if (opened < 0) return failure(mediaError("opening " + fileOrAddress, opened));
  format_.reset(format);
  if (int code = ffmpeg().avformat_find_stream_info(format_.get(), nullptr); code < 0)
    return failure(mediaError("reading " + fileOrAddress, code));

  const AVCodec* codec = nullptr;
  // The result is a stream index, or a negative FFmpeg error when there is no video stream or no
  // decoder for it.
  streamIndex_ = ffmpeg().av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (streamIndex_ < 0 || !codec) return failure(mediaError("finding a video in " + fileOrAddress, streamIndex_));
  const AVStream* stream = format_->streams[streamIndex_];

  codec_.reset(ffmpeg().avcodec_alloc_context3(codec));
  frame_.reset(ffmpeg().av_frame_alloc());
  packet_.reset(ffmpeg().av_packet_alloc());
  if (!codec_ || !frame_ || !packet_) return failure(mediaError("preparing the decoder", AVERROR(ENOMEM)));
  if (int code = ffmpeg().avcodec_parameters_to_context(codec_.get(), stream->codecpar); code < 0)
    return failure(mediaError("preparing the decoder", code));
  // One thread: playback keeps up on one core, and the pool's other workers stay free.
  codec_->thread_count = 1;
  if (int code = ffmpeg().avcodec_open2(codec_.get(), codec, nullptr); code < 0)
    return failure(mediaError("opening the " + std::string(codec->name) + " decoder", code));

  // The stream's own duration is counted in its time base (for example 90000 ticks at 1/90000 is 1
  // second); the container's fallback is counted in AV_TIME_BASE units, which are microseconds.
  if (stream->duration != AV_NOPTS_VALUE)
    duration_ = stream->duration * av_q2d(stream->time_base);
  else if (format_->duration != AV_NOPTS_VALUE)
    duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
  const AVRational rate = ffmpeg().av_guess_frame_rate(format_.get(), const_cast<AVStream*>(stream), nullptr);
  // 0 when FFmpeg cannot guess a usable rate.
  framesPerSecond_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  return {};
}

// Valid only on a decoder that open returned, since only then does the codec context exist.
int VideoDecoder::width() const { return codec_->width; }

int VideoDecoder::height() const { return codec_->height; }

// Measured from the stream's start time: with a start of 1000, a timestamp of 4000 and a time base
// of 1/1000 this gives 3.0 seconds; anything before the start counts as 0.
double VideoDecoder::secondsOf(long long timestamp) const {
  const AVStream* stream = format_->streams[streamIndex_];
  const long long start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  if (timestamp == AV_NOPTS_VALUE) return 0;
  return std::max(0.0, static_cast<double>(timestamp - start) * av_q2d(stream->time_base));
}

Result<std::optional<VideoFrame>> VideoDecoder::nextFrame() {
  while (true) {
    // EAGAIN means the codec wants another packet, and EOF comes only after draining once every
    // remaining frame has been given out.
    const int received = ffmpeg().avcodec_receive_frame(codec_.get(), frame_.get());
    if (received == AVERROR_EOF) return std::optional<VideoFrame>();
    if (received == 0) {
      // Converted before the unref below, which gives the frame's buffers back for the next frame.
      auto image = converter_.imageOf(*frame_);
      const double time = secondsOf(frame_->best_effort_timestamp);
      ffmpeg().av_frame_unref(frame_.get());
      return std::optional<VideoFrame>(VideoFrame{KIT_TRY(std::move(image)), time});
    }
    if (received != AVERROR(EAGAIN)) return failure(mediaError("decoding a frame", received));
    // The boolean is not needed here: after draining, the next receive gives either a held-back
    // frame or EOF.
    KIT_TRY(feedCodec());
  }
}

// Hands the codec the next packet of the video stream, or tells it the source has ended.
Result<bool> VideoDecoder::feedCodec() {
  // Once the null packet has gone in, a further EAGAIN would loop forever, so it becomes an error
  // instead.
  if (draining_) return failure(Error::described(errorDomain, "The decoder wants more after the end."));
  while (true) {
    const int read = ffmpeg().av_read_frame(format_.get(), packet_.get());
    if (read == AVERROR_EOF) {
      draining_ = true;
      // The null packet puts the codec into draining mode.
      ffmpeg().avcodec_send_packet(codec_.get(), nullptr);
      return false;
    }
    if (read < 0) return failure(mediaError("reading the video", read));
    const bool ours = packet_->stream_index == streamIndex_;
    // Packets of other streams are dropped and reading goes on until a packet of the video stream
    // arrives.
    const int sent = ours ? ffmpeg().avcodec_send_packet(codec_.get(), packet_.get()) : 0;
    // Unreferenced every time so that av_read_frame can fill the same packet again.
    ffmpeg().av_packet_unref(packet_.get());
    if (sent < 0) return failure(mediaError("decoding a frame", sent));
    if (ours) return true;
  }
}

}  // namespace kit::media
