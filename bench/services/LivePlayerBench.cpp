// The live player's work per picture: take one part of the camera cloud's stream, decode its JPEG
// and draw it into the player area (375 x 225 points at scale 2). Goal: one camera at 25 frames a
// second costs at most a quarter of one core, so a picture may take 10 ms; the counter
// "core_share_at_25fps" reports the share measured. The stream is the service's own drawn
// classroom, made when the run starts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/VideoView.h"
#include "server/camera/CameraStream.h"
#include "server/camera/ClassroomScene.h"
#include "services/cameracloud/MultipartReader.h"

namespace {

constexpr double kFramesPerSecond = 25;
constexpr int kPictures = 50;  // two seconds of stream
constexpr kit::Rect kPlayerArea{0, 0, 375, 225};

// The stream's parts as the cloud writes them.
const std::vector<kit::Data>& streamParts() {
  static const std::vector<kit::Data> parts = [] {
    school::ClassroomScene scene(school::CameraStream::Options{}.framePixels, "小一班教室");
    std::vector<kit::Data> made;
    for (int i = 0; i < kPictures; ++i) {
      const kit::Data jpeg = scene.frame(i / kFramesPerSecond, "2026-12-14 09:00:00");
      std::string part = std::string("--") + school::CameraStream::kBoundary +
                         "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n";
      part.append(jpeg.begin(), jpeg.end());
      part += "\r\n";
      made.push_back(kit::dataFromString(part));
    }
    return made;
  }();
  return parts;
}

void BM_LivePictureReadDecodeAndDraw(benchmark::State& state) {
  const auto& parts = streamParts();
  services::MultipartReader reader(school::CameraStream::kBoundary, 8 * 1024 * 1024);
  kit::VideoView view(kPlayerArea);
  kit::Canvas screen(kPlayerArea.size, 2);
  std::size_t next = 0;
  for (auto _ : state) {
    const auto pictures = reader.feed(parts[next]);
    next = (next + 1) % parts.size();
    if (!pictures || pictures->size() != 1) {
      state.SkipWithError("the stream did not read");
      return;
    }
    auto picture = kit::Image::fromData(pictures->front().body);
    if (!picture) {
      state.SkipWithError("a picture did not decode");
      return;
    }
    view.setPicture(std::move(picture));
    view.draw(screen);
    benchmark::DoNotOptimize(screen.pixelData());
  }
  state.counters["core_share_at_25fps"] =
      // Seconds per picture times pictures a second.
      benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LivePictureReadDecodeAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
