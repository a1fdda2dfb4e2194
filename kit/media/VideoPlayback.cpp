/*
 * Plays a video in real time: a serial queue opens the decoder and decodes batches of frames, and
 * the main run loop shows each frame when its time comes. prepare opens the source in the
 * background, and opened then records the size and duration and starts buffering. requestFrames
 * keeps up to framesAhead frames in buffered_, with one batch in flight at a time. A repeating
 * timer drives tick, which shows the latest frame that is due, asks for more frames and ends
 * playback once every frame has been shown. Results from the queue reach the playback through weak
 * pointers, so a dropped playback gets no more calls.
 */
#include "kit/media/VideoPlayback.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/media/VideoDecoder.h"

namespace kit::media {

// Held through a shared pointer that the queue's tasks capture, so the decoder stays alive while a
// task still runs after the playback is gone.
struct VideoPlayback::Decoding {
  std::string source;
  std::unique_ptr<VideoDecoder> decoder;
};

std::shared_ptr<VideoPlayback> VideoPlayback::make(std::string fileOrAddress, VideoPlaybackListener listener) {
  // The Passkey lets make_shared reach the public constructor while no code without the key can
  // build a playback outside a shared pointer, which weak_from_this needs.
  return std::make_shared<VideoPlayback>(Passkey{}, std::move(fileOrAddress), std::move(listener));
}

VideoPlayback::VideoPlayback(Passkey, std::string fileOrAddress, VideoPlaybackListener listener)
    : listener_(std::move(listener)),
      decoding_(std::make_shared<Decoding>(Decoding{std::move(fileOrAddress), nullptr})),
      queue_(DispatchQueue::serial("VideoPlayback.decoding")) {}

VideoPlayback::~VideoPlayback() { stopClock(); }

void VideoPlayback::prepare() {
  assertMainThread("VideoPlayback::prepare");
  // Opening starts at most once; a playback that failed is not opened again.
  if (preparing_ || ready_ || failed_) return;
  preparing_ = true;
  queue_->async([decoding = decoding_, weakSelf = weak_from_this()] {
    auto decoder = VideoDecoder::open(decoding->source);
    Result<Opened> result =
        decoder ? Result<Opened>(Opened{(*decoder)->duration(), (*decoder)->width(), (*decoder)->height()})
                : Result<Opened>(failure(decoder.error()));
    // Stored on the queue's thread; only tasks on that queue touch the decoder.
    if (decoder) decoding->decoder = std::move(decoder).value();
    dispatchMain([weakSelf, result = std::move(result)]() mutable {
      if (auto self = weakSelf.lock()) self->opened(std::move(result));
    });
  });
}

void VideoPlayback::play() {
  assertMainThread("VideoPlayback::play");
  // A playback that ended or failed cannot be played again.
  if (playing_ || ended_ || failed_) return;
  wantsToPlay_ = true;
  // The clock is started later by opened, which sees wantsToPlay_.
  if (!ready_) {
    prepare();
    return;
  }
  startClock();
}

void VideoPlayback::pause() {
  assertMainThread("VideoPlayback::pause");
  wantsToPlay_ = false;
  if (!playing_) return;
  // The position is saved before the clock stops, since currentTime reads playing_.
  playedBefore_ = currentTime();
  stopClock();
}

double VideoPlayback::currentTime() const {
  // The time since the last start is added to what was played before: 2.0 played, started at 100,
  // now 100.5 gives 2.5.
  const double played = playing_ ? playedBefore_ + RunLoop::main().now() - startedAt_ : playedBefore_;
  // Held within the duration when it is known.
  return duration_ > 0 ? std::clamp(played, 0.0, duration_) : std::max(played, 0.0);
}

void VideoPlayback::opened(Result<Opened> result) {
  preparing_ = false;
  if (!result) {
    fail(result.error());
    return;
  }
  ready_ = true;
  duration_ = result->duration;
  width_ = result->width;
  height_ = result->height;
  requestFrames();
  // Playing starts first, so the listener sees the state it is told about.
  if (wantsToPlay_ && !playing_) startClock();
  if (listener_.ready) listener_.ready();
}

void VideoPlayback::requestFrames() {
  // One batch at a time, topping the buffer up to framesAhead: with 2 frames buffered, 4 are asked
  // for.
  if (requesting_ || sourceEnded_ || failed_ || buffered_.size() >= framesAhead) return;
  requesting_ = true;
  const auto wanted = framesAhead - buffered_.size();
  queue_->async([decoding = decoding_, weakSelf = weak_from_this(), wanted] {
    Result<Batch> batch = decodeBatch(*decoding->decoder, wanted);
    dispatchMain([weakSelf, batch = std::move(batch)]() mutable {
      if (auto self = weakSelf.lock()) self->received(std::move(batch));
    });
  });
}

Result<VideoPlayback::Batch> VideoPlayback::decodeBatch(VideoDecoder& decoder, std::size_t wanted) {
  Batch batch;
  while (batch.frames.size() < wanted) {
    // An error drops the frames this batch had decoded so far.
    auto next = KIT_TRY(decoder.nextFrame());
    if (!next) {
      batch.ended = true;
      break;
    }
    batch.frames.push_back(std::move(*next));
  }
  return batch;
}

void VideoPlayback::received(Result<Batch> batch) {
  requesting_ = false;
  if (!batch) {
    fail(batch.error());
    return;
  }
  for (auto& frame : batch->frames) buffered_.push_back(std::move(frame));
  sourceEnded_ = batch->ended;
  // The first picture shows before playing starts, as a poster.
  if (!playing_ && shownUpTo_ < 0 && !buffered_.empty()) show(buffered_.front());
  requestFrames();
}

void VideoPlayback::startClock() {
  playing_ = true;
  startedAt_ = RunLoop::main().now();
  std::weak_ptr<VideoPlayback> weakSelf = weak_from_this();
  // Repeats every tickInterval; the timer stops itself once the playback is gone.
  timer_ = Timer::scheduled(tickInterval, true, [weakSelf](Timer& timer) {
    if (auto self = weakSelf.lock())
      self->tick();
    else
      timer.invalidate();
  });
}

void VideoPlayback::stopClock() {
  playing_ = false;
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void VideoPlayback::tick() {
  const double now = currentTime();
  std::optional<VideoFrame> due;
  // Every frame that is due is taken, but only the latest one is kept, so late frames are skipped.
  while (!buffered_.empty() && buffered_.front().time <= now) {
    due = std::move(buffered_.front());
    buffered_.pop_front();
  }
  // shownUpTo_ keeps a frame already shown, such as the poster, from being shown twice.
  if (due && due->time > shownUpTo_) show(*due);
  requestFrames();
  const bool allShown = sourceEnded_ && buffered_.empty() && !requesting_;
  // With a known duration playback ends when the clock reaches it; without one it ends as soon as
  // the frames run out.
  if (allShown && (duration_ <= 0 || now >= duration_)) {
    // Frozen at the end, so currentTime stays there after the clock stops.
    playedBefore_ = now;
    stopClock();
    ended_ = true;
    if (listener_.ended) listener_.ended({});
  }
}

void VideoPlayback::show(const VideoFrame& frame) {
  shownUpTo_ = frame.time;
  if (listener_.showFrame) listener_.showFrame(frame);
}

void VideoPlayback::fail(const Error& error) {
  stopClock();
  failed_ = true;
  // The failure reaches the listener through ended, once, since failed_ now stops any further
  // work.
  if (listener_.ended) listener_.ended(failure(error));
}

}  // namespace kit::media
